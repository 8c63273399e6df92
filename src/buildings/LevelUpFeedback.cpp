// The shared level-up feedback: burst, camera shake, celebration, haptic pulse.
#include "buildings/LevelUpFeedback.h"

#include "buildings/SignalLevelUp.h"
#include "data/GameData.h"
#include "engine/Signals.h"
#include "engine/Transform.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleEffect.h"
#include "player/PlayerComponent.h"
#include "world/SignalCameraShake.h"

// Runs the whole effect in one call and keeps no state. A null burst, game, player or animator
// skips only its own step; the camera shake, the level-up signal and the haptic pulse go out
// regardless.
void PlayLevelUpFeedback(GameData* game, ParticleEffect* burst, glm::vec3 at, float spread) {
  if (burst) {
    Transform& place = burst->transform();
    place.SetPosition(at + glm::vec3(0.0f, 0.2f, 0.0f));
    // Only x and z take the spread: 3 gives a scale of (3, 1, 3), wider but no taller.
    place.SetLocalScale({spread, 1.0f, spread});
    burst->Play();
  }
  Signals::Get<SignalCameraShake>().Dispatch(kLevelUpShakeTime, kLevelUpShakeMagnitude);
  if (game && game->Player && game->Player->Anim) game->Player->Anim->SetTrigger("LevelUp");  // the character cheers
  Signals::Get<SignalLevelUp>().Dispatch();  // and the workers with it
  GameData::Vibro(kLevelUpHaptic, HapticKind::HeavyImpact, 0.0f);
}
