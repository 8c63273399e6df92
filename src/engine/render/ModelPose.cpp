// ModelPose: walking, the cutting swing and the frost tint.
#include "engine/render/ModelPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/graphics/Animator.h"

namespace {

constexpr float kStepsPerSecond = 1.1f;  // full step cycles (left and right) at Speed 1
constexpr float kLegDegrees = 32.0f;
constexpr float kArmDegrees = 22.0f;
constexpr float kBobHeight = 0.05f;  // model units
constexpr glm::vec4 kFrostColor{0.80f, 0.90f, 1.0f, 1.0f};

float Ease(float current, float target, float rate, float dt) {
  float t = 1.0f - std::exp(-rate * dt);
  return current + (target - current) * t;
}

// The swing of a chop: back over the shoulder, down through the front, back to rest.
float CutCurve(float t) {
  const float windUp = 0.15f, strike = 0.30f;
  if (t < windUp) return -70.0f * (t / windUp);  // raise behind
  if (t < strike) return -70.0f + 150.0f * ((t - windUp) / (strike - windUp));  // strike forward
  float back = std::clamp((t - strike) / (kCutSwingSeconds - strike), 0.0f, 1.0f);
  return 80.0f * (1.0f - back);
}

}  // namespace

void PoseState::Advance(Animator& animator, float dt) {
  dt = std::max(0.0f, dt) * std::max(0.0f, animator.speed);
  float speed = std::clamp(animator.GetFloat("Speed"), 0.0f, 2.0f);
  walkAmount = Ease(walkAmount, std::min(speed, 1.0f), 10.0f, dt);
  if (walkAmount > 1e-3f) {
    walkPhase += glm::two_pi<float>() * kStepsPerSecond * std::max(speed, 0.3f) * dt;
    walkPhase = std::fmod(walkPhase, glm::two_pi<float>());
  } else {
    walkPhase = 0.0f;
  }
  cutStarted = animator.ConsumeTrigger("Cut");
  levelUp = animator.ConsumeTrigger("LevelUp");
  if (cutStarted) cutTime = 0.0f;  // a new chop restarts the swing
  else if (cutTime >= 0.0f) {
    cutTime += dt;
    if (cutTime >= kCutSwingSeconds) cutTime = -1.0f;
  }
  frost = Ease(frost, animator.GetBool("Freezed") ? 1.0f : 0.0f, 4.0f, dt);
}

float PoseState::SwingDegrees(PartPose pose) const {
  float s = std::sin(walkPhase) * walkAmount;
  switch (pose) {
    case PartPose::None: return 0.0f;
    case PartPose::LeftLeg: return kLegDegrees * s;
    case PartPose::RightLeg: return -kLegDegrees * s;
    case PartPose::LeftArm: return -kArmDegrees * s;
    case PartPose::RightArm: return cutTime >= 0.0f ? CutCurve(cutTime) : kArmDegrees * s;
  }
  return 0.0f;
}

glm::mat4 PartPlacement(const ModelPart& part) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), part.position);
  m *= glm::mat4_cast(part.rotation);
  return glm::scale(m, part.scale);
}

glm::mat4 PoseState::PartMatrix(const ModelPart& part) const {
  float degrees = SwingDegrees(part.pose);
  if (degrees == 0.0f) return PartPlacement(part);
  // Negative about X swings a hanging limb's end forward (+Z); a positive SwingDegrees is forward.
  glm::mat4 turn = glm::translate(glm::mat4(1.0f), part.pivot);
  turn = glm::rotate(turn, glm::radians(-degrees), glm::vec3(1, 0, 0));
  turn = glm::translate(turn, -part.pivot);
  return turn * PartPlacement(part);
}

glm::mat4 PoseState::BodyOffset() const {
  float bob = std::abs(std::sin(walkPhase)) * kBobHeight * walkAmount;
  return glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, bob, 0.0f));
}

glm::vec4 PoseState::Tint(glm::vec4 color) const {
  if (frost <= 1e-3f) return color;
  glm::vec4 frosted = glm::mix(color, kFrostColor, 0.55f * frost);
  frosted.w = color.w;
  return frosted;
}
