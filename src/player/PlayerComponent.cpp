// PlayerComponent: wiring the character's parts and forwarding the frame to them.
#include "player/PlayerComponent.h"

#include <cassert>

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/graphics/Animator.h"
#include "engine/physics/CharacterController.h"
#include "player/CharFreezingComponent.h"
#include "player/FootStepsComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerClothComponent.h"
#include "player/TriggerListenerComponent.h"

void PlayerComponent::PreStart(GameData* game, PlayerData* player) {
  assert(game && player && "level finalisation passes the world and the player record");
  if (!Char) Log::Error("PlayerComponent on '{}': 'Char' is not set; the character cannot move", gameObject().name);
  if (!harvester)
    Log::Error("PlayerComponent on '{}': 'harvester' is not set; the player cannot harvest", gameObject().name);
  else
    harvester->PreStart(toucher, *game, Anim, true);  // it reports a missing reach relay itself
  if (!freezing || !trigger)
    Log::Error("PlayerComponent on '{}': '{}' is not set; the character never freezes", gameObject().name,
               !freezing ? "freezing" : "trigger");
  else
    freezing->PreStart(*trigger, *game, Anim.get());
  if (footSteps) footSteps->audible = true;  // the player's steps are heard; the workers' are not
  if (!cleaner || !toucher)
    Log::Error("PlayerComponent on '{}': '{}' is not set; the player cannot clean the house", gameObject().name,
               !cleaner ? "cleaner" : "toucher");
  else
    cleaner->PreStart(*toucher, *game, *player, Anim.get());
}

void PlayerComponent::Upd(bool move) {
  if (footSteps) footSteps->Upd();
  if (freezing) freezing->Upd();
  if (harvester) harvester->Upd(move);
  if (cleaner) cleaner->Upd(move);
}

bool PlayerComponent::Freezed() const { return freezing && freezing->freezed; }

void PlayerComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("Char", Char);
  f("Anim", Anim);
  f("toucher", toucher);
  f("freezing", freezing);
  f("harvester", harvester);
  f("trigger", trigger);
  f("cleaner", cleaner);
  f("cloth", cloth);
  f("footSteps", footSteps);
}
