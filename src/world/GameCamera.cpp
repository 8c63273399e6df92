// The camera's follow, showing and shake.
#include "world/GameCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "player/PlayerComponent.h"
#include "world/CameraPointComponent.h"
#include "world/SignalCameraShake.h"
#include "world/SignalShowObject.h"

namespace {
// Each late update eases two transforms: the camera's local offset toward pos times the height
// factor, and the rig toward a target in world space. ShowObject sets the target, the factor and a
// timer; OnLateUpdate counts the timer down, and EndShowing resets all three so that the rig
// follows the player again. Shakes run beside this as routines that tween the shaker node.
glm::vec3 Toward(glm::vec3 from, glm::vec3 to, float fraction) {
  // The clamp stops a long frame from overshooting: a dt of 0.3 gives dt * 5 = 1.5, cut to 1,
  // which lands on the target.
  return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}
}  // namespace

void GameCamera::OnInit() {
  game->cam = engine().scene().FindObjectOfType<CameraPointComponent>();
  if (Expect(game->cam != nullptr, *this, "the scene has no active CameraPointComponent; the camera will not follow") &&
      ExpectSet(*game->cam, game->cam->camera)) {
    pos = game->cam->camera->transform().localPosition();
  }
  Signals::Get<SignalShowObject>().AddListener(*this, [this](Transform* obj, float h) { ShowObject(obj, h); });
  Signals::Get<SignalCameraShake>().AddListener(*this,
                                                [this](float time, float magnitude) { Shake(time, magnitude); });
}

void GameCamera::OnLateUpdate() {
  if (!game->cam || !game->cam->camera) return;
  const float dt = engine().time().deltaTime();
  Transform& view = game->cam->camera->transform();
  view.SetLocalPosition(Toward(view.localPosition(), pos * showCameraHeigth, dt * 5.0f));

  Transform& rig = game->cam->transform();
  if (ShowObj) {
    if (showTimer > 0.0f) {
      showTimer -= dt;
      // A fifth of the follow's pace: with Smooth at 5 the fraction is dt here, against 5 * dt for
      // the player.
      rig.SetPosition(Toward(rig.position(), ShowObj->position(), Smooth * dt / 5.0f));
      return;
    }
    // There is no return after this, so the rig turns back to the player in the same frame.
    EndShowing();
  } else if (showTimer > 0.0f) {
    // NOTE: the shown object was destroyed: the showing ends at once, height factor included,
    // or the camera would keep the raised offset until the next showing.
    EndShowing();
  }
  if (PlayerComponent* player = game->Player.get())
    rig.SetPosition(Toward(rig.position(), player->transform().position(), Smooth * dt));
}

void GameCamera::ShowObject(Transform* obj, float cameraHeigth) {
  // A null obj still starts the timer; the next late update with a camera then finds no object and
  // ends the showing.
  ShowObj = obj;
  showCameraHeigth = cameraHeigth;
  showTimer = kShowTime;
}

void GameCamera::EndShowing() {
  ShowObj.reset();
  showCameraHeigth = 1.0f;
  showTimer = 0.0f;
}

void GameCamera::Shake(float time, float magnitude) {
  if (!Expect(game->cam != nullptr, *this, "the level has no camera rig to shake") || !ExpectSet(*game->cam, game->cam->shaker))
    return;
  StartCoroutine(ShakeRoutine(game->cam->shaker, time, magnitude));
}

Routine GameCamera::ShakeRoutine(Ref<Transform> shaker, float time, float magnitude) {
  // NOTE: a time of 0 or less gives one step; a negative time would otherwise grow forever.
  const float fall = time > 0.0f ? 0.1f / time : 2.0f;
  for (float i = 1.0f; i >= 0.0f; i -= fall) {
    if (!shaker) co_return;
    DOLocalMove(*shaker, ShakeDirection() * magnitude * i, 0.1f);
    co_await WaitSeconds(0.1);
  }
  // The steps fall by sums of floats and may stop just short of nothing: end exactly at rest.
  if (shaker) DOLocalMove(*shaker, glm::vec3(0.0f), 0.1f);
}

glm::vec3 GameCamera::ShakeDirection() {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const glm::vec3 v(unit(shakeRandom_), unit(shakeRandom_), 0.3f * unit(shakeRandom_));
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(1.0f, 0.0f, 0.0f);
}

void GameCamera::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("Smooth", Smooth);
  f("ShowObj", ShowObj);
  f("showTimer", showTimer);
  f("pos", pos);
  f("showCameraHeigth", showCameraHeigth);
}
