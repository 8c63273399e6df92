// PlayerComponent: wiring the character's parts and forwarding the frame to them.
#include "player/PlayerComponent.h"

#include <cassert>

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/graphics/Animator.h"
#include "engine/physics/CharacterController.h"
#include "player/CharFreezingComponent.h"
#include "player/FootStepsComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerClothComponent.h"
#include "player/TriggerListenerComponent.h"

// Each part is prepared on its own, so one unset reference is reported without keeping the parts
// after it from being prepared.
void PlayerComponent::PreStart(GameData* game, PlayerData* player) {
  assert(game && player && "level finalisation passes the world and the player record");
  ExpectSet(*this, Char);
  if (ExpectSet(*this, harvester)) harvester->PreStart(toucher, *game, Anim, true);  // it reports a missing reach relay itself
  // Freezing takes the relay by reference, so both must be set before the dereference; when
  // freezing is unset, && stops there and trigger goes unchecked on this line.
  if (ExpectSet(*this, freezing) && ExpectSet(*this, trigger)) freezing->PreStart(*trigger, *game, Anim.get());
  if (ExpectSet(*this, cleaner) && ExpectSet(*this, toucher)) cleaner->PreStart(*toucher, *game, *player, Anim.get());
}

// Unset parts are skipped each frame. Footsteps and freezing run whether or not the character
// moves; harvesting and cleaning are told which it is.
void PlayerComponent::Upd(bool move) {
  if (footSteps) footSteps->Upd();
  if (freezing) freezing->Upd();
  if (harvester) harvester->Upd(move);
  if (cleaner) cleaner->Upd(move);
}

// Without a freezing part the answer is false, so PlayerControl keeps the character at full speed.
bool PlayerComponent::Freezed() const { return freezing && freezing->freezed; }

void PlayerComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f.Required("Char", Char, "the character cannot move");
  f("Anim", Anim);
  f.Required("toucher", toucher, "the player cannot harvest nor clean the house");
  f.Required("freezing", freezing, "the character never freezes");
  f.Required("harvester", harvester, "the player cannot harvest");
  f.Required("trigger", trigger, "the character never freezes");
  f.Required("cleaner", cleaner, "the player cannot clean the house");
  f("cloth", cloth);
  f("footSteps", footSteps);
}
