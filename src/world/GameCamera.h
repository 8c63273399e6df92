// GameCamera: the following camera. After every frame's updates it moves the rig toward the
// player, or for a few seconds toward an object another system asked to show, and blends the
// camera's offset toward the height factor of that showing. Shakes run as timed routines.
#pragma once

#include <random>

#include <glm/vec3.hpp>

#include "engine/Routine.h"
#include "framework/GameSystem.h"

class Transform;
class FinalizeLoading;

class GameCamera : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it listens to signals
  static constexpr float kShowTime = 3.0f;  // seconds an object is shown

  float Smooth = 5.0f;  // follow sharpness
  Ref<Transform> ShowObj;
  float showTimer = 0.0f;
  glm::vec3 pos{0.0f};  // the camera's local offset read at init
  float showCameraHeigth = 1.0f;

  void OnInit() override;
  void OnLateUpdate() override;

  // Shows obj for kShowTime seconds with the camera's offset scaled by cameraHeigth; a new
  // request replaces a running one.
  void ShowObject(Transform* obj, float cameraHeigth);
  // Shakes the shake node for about `time` seconds with strength falling linearly from
  // `magnitude` to nothing, ending with the node back at rest. Several shakes may run at once.
  void Shake(float time, float magnitude);

  void Fields(FieldVisitor& f) override;

 private:
  Routine ShakeRoutine(Ref<Transform> shaker, float time, float magnitude);
  // A unit direction, mostly across the view.
  glm::vec3 ShakeDirection();

  // NOTE: a source of its own, never the game's: a shake must not change what the game draws
  // next, or a replayed session would play differently once a level-up has shaken the camera.
  std::minstd_rand shakeRandom_{20240611u};
  void EndShowing();
};
