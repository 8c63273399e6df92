// SignalLevelUp: the cheer at a campfire's or the house's level-up.
#include "buildings/SignalLevelUp.h"

#include "data/GameData.h"
#include "engine/graphics/Animator.h"
#include "player/PlayerComponent.h"

void CheerLevelUp(GameData* game) {
  if (game && game->Player && game->Player->Anim) game->Player->Anim->SetTrigger("LevelUp");
  Signals::Get<SignalLevelUp>().Dispatch();
}
