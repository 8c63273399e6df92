// SkeletonAnimation: the pose of a skinned model file's nodes from its clips, as an Animator's
// parameters ask for it. Clips by name:
//   "Idle", "Walk", "Run"   the ground layer, blended by "Speed" (0 idle, 0.5 walk, 1 run); walk
//                           and run share one step phase, so that feet do not slide as they blend
//   "Carry"                 while the bool "Carry" is set (a full bag): the arms hold the load
//   "Shiver"                while the bool "Freezed" is set
//   "Strike"                restarted by each strike (the "Cut" trigger); its first frame is the
//                           hit, so the tool lands when the harvester's blow is dealt, and it ends
//                           raised for the next one
//   "Celebrate"             once on the trigger "LevelUp"
// Each layer fades in and out (cross-fades), and a layer over the ground one moves only the nodes
// its clip animates. Pure arithmetic, tested without a window.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/ModelFile.h"

class Animator;

inline constexpr float kLayerFadeSeconds = 0.15f;
// A strike's clip stays up this long after its end, waiting for the next blow, then fades out.
inline constexpr float kStrikeHoldSeconds = 0.6f;

struct NodePose {
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

// The value of a clip's channels at `time` (clamped to the keys), written into `pose`.
void SampleClip(const ModelClip& clip, float time, std::vector<NodePose>& pose, float weight);

class SkeletonAnimation {
 public:
  explicit SkeletonAnimation(const ModelFile& file);

  // Steps by `dt` seconds (already scaled by the animator's speed). `struck`: a strike began this
  // frame (the "Cut" trigger was consumed), `levelUp`: a celebration began.
  void Advance(const Animator& animator, bool struck, bool levelUp, float dt);

  // Node poses now (rest pose for nodes no clip moves).
  const std::vector<NodePose>& pose() const { return pose_; }
  // Every node's placement in the file's root frame.
  std::vector<glm::mat4> NodeMatrices() const;
  // The matrices a skin's vertices are moved by (joint placement times inverse bind).
  std::vector<glm::mat4> JointMatrices(int skin) const;

  // Layer weights now, for tests: ground clips and overlays.
  float Weight(const char* clipName) const;
  float strikeTime() const { return strikeTime_; }

 private:
  struct Layer {
    const ModelClip* clip = nullptr;
    float weight = 0.0f;
  };
  void Fade(Layer& layer, bool on, float dt) const;
  void Evaluate();

  const ModelFile& file_;
  Layer idle_, walk_, run_, carry_, shiver_, strike_, celebrate_;
  float idleTime_ = 0.0f, stepPhase_ = 0.0f, shiverTime_ = 0.0f, carryTime_ = 0.0f;
  float strikeTime_ = -1.0f, celebrateTime_ = -1.0f;
  std::vector<NodePose> pose_;
};
