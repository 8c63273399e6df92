// ModelPose: how an Animator's parameters pose a Model (see Model.h): "Speed" (0 still, 1 full
// walking speed) swings legs and arms and bobs the body, the "Cut" trigger swings the RightArm
// parts once (the renderer consumes it), "Freezed" fades a frosty tint in and out.
// Pure arithmetic on a per-animator state, so it is tested without a window.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/Model.h"

class Animator;

struct PoseState {
  float walkPhase = 0.0f;   // radians of the step cycle
  float walkAmount = 0.0f;  // 0 standing .. 1 walking at full speed (eased)
  float cutTime = -1.0f;    // seconds into the swing; negative when not swinging
  float frost = 0.0f;       // 0 .. 1 (eased)
  bool cutStarted = false;  // a swing began in the last Advance
  bool levelUp = false;     // the "LevelUp" trigger was consumed in the last Advance

  // Steps the state by `dt` seconds from the animator's parameters; consumes "Cut" and "LevelUp".
  void Advance(Animator& animator, float dt);

  // The part's matrix in model space (its own placement turned by its pose about its pivot).
  glm::mat4 PartMatrix(const ModelPart& part) const;
  // The whole model's offset (the walking bob), applied before the object's Transform.
  glm::mat4 BodyOffset() const;
  // A part colour with the frost applied.
  glm::vec4 Tint(glm::vec4 color) const;

  // The angle (degrees, about the model's X axis) a posed part turns by now.
  float SwingDegrees(PartPose pose) const;
};

// A part's own placement: scale, then rotation, then position.
glm::mat4 PartPlacement(const ModelPart& part);

inline constexpr float kCutSwingSeconds = 0.45f;
