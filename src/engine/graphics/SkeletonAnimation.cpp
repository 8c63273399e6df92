// SkeletonAnimation: sampling, layering and cross-fading the clips of a skinned model.
#include "engine/graphics/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Animator.h"

namespace {

// Times outside the keys hold the first or last value. The channel needs at least one key, times
// in ascending order and a value for each time.
glm::vec4 SampleChannel(const ModelChannel& c, float time) {
  const std::vector<float>& t = c.times;
  if (time <= t.front()) return c.values.front();
  if (time >= t.back()) return c.values.back();
  // The first key later than `time`. The two early returns guarantee a key on either side: with
  // keys at 0, 0.5 and 1, time 0.5 gives `hi` 2 and `lo` 1, so the result is exactly the middle
  // key.
  size_t hi = static_cast<size_t>(std::upper_bound(t.begin(), t.end(), time) - t.begin());
  size_t lo = hi - 1;
  if (c.step) return c.values[lo];
  float span = t[hi] - t[lo];
  float f = span > 0.0f ? (time - t[lo]) / span : 0.0f;
  if (c.path == ChannelPath::Rotation) {
    // Channel values hold a rotation as x, y, z, w, while this glm constructor takes w first; the
    // return below puts the order back.
    glm::quat a(c.values[lo].w, c.values[lo].x, c.values[lo].y, c.values[lo].z);
    glm::quat b(c.values[hi].w, c.values[hi].x, c.values[hi].y, c.values[hi].z);
    glm::quat q = glm::slerp(a, b, f);
    return {q.x, q.y, q.z, q.w};
  }
  return glm::mix(c.values[lo], c.values[hi], f);
}

// Maps a..b onto 0..1 and clamps outside it; `a` and `b` must differ. Ramp(0.26, 0.02, 0.5) is
// 0.24 / 0.48 = 0.5.
float Ramp(float x, float a, float b) { return std::clamp((x - a) / (b - a), 0.0f, 1.0f); }

}  // namespace

// Blends towards the clip from whatever `pose` already holds: weight 1 replaces it, and nodes
// without a channel keep their values. The order in which clips are applied therefore matters.
void SampleClip(const ModelClip& clip, float time, std::vector<NodePose>& pose, float weight) {
  if (weight <= 0.0f) return;
  for (const ModelChannel& c : clip.channels) {
    if (c.node < 0 || static_cast<size_t>(c.node) >= pose.size()) continue;
    NodePose& p = pose[static_cast<size_t>(c.node)];
    glm::vec4 v = SampleChannel(c, time);
    switch (c.path) {
      case ChannelPath::Translation: p.translation = glm::mix(p.translation, glm::vec3(v), weight); break;
      case ChannelPath::Scale: p.scale = glm::mix(p.scale, glm::vec3(v), weight); break;
      case ChannelPath::Rotation: p.rotation = glm::slerp(p.rotation, glm::quat(v.w, v.x, v.y, v.z), weight); break;
    }
  }
}

SkeletonAnimation::SkeletonAnimation(const ModelFile& file) : file_(file) {
  idle_.clip = file.FindClip("Idle");
  walk_.clip = file.FindClip("Walk");
  run_.clip = file.FindClip("Run");
  carry_.clip = file.FindClip("Carry");
  shiver_.clip = file.FindClip("Shiver");
  strike_.clip = file.FindClip("Strike");
  celebrate_.clip = file.FindClip("Celebrate");
  // Starting fully idle and evaluating at once gives a usable pose before the first Advance.
  idle_.weight = 1.0f;
  Evaluate();
}

void SkeletonAnimation::Fade(Layer& layer, bool on, float dt) const {
  // A linear fade: a full change takes kLayerFadeSeconds, so a `dt` of 0.03 moves the weight by
  // 0.2.
  float step = dt / kLayerFadeSeconds;
  layer.weight = std::clamp(layer.weight + (on ? step : -step), 0.0f, 1.0f);
}

void SkeletonAnimation::Advance(const Animator& animator, bool struck, bool levelUp, float dt) {
  dt = std::max(0.0f, dt);
  // The ramps below level off at 1, so speeds from 1 to 1.5 change only how fast the steps cycle.
  const float speed = std::clamp(animator.GetFloat("Speed"), 0.0f, 1.5f);
  // Ground layer: idle -> walk over 0 .. 0.5, walk -> run over 0.5 .. 1, eased towards the targets.
  const float moving = Ramp(speed, 0.02f, 0.5f), running = Ramp(speed, 0.5f, 1.0f);
  // The three shares sum to 1. At speed 0.75, `moving` is 1 and `running` 0.5, giving 0 idle, 0.5
  // walk and 0.5 run.
  const float targets[3] = {1.0f - moving, moving * (1.0f - running), moving * running};
  Layer* ground[3] = {&idle_, &walk_, &run_};
  // Exponential easing gives the same result however the time is split into frames. One shared
  // factor also keeps the sum of the ground weights at 1.
  const float ease = 1.0f - std::exp(-dt / (kLayerFadeSeconds * 0.5f));
  for (int i = 0; i < 3; ++i) ground[i]->weight += (targets[i] - ground[i]->weight) * ease;

  idleTime_ += dt;
  const float walkLength = walk_.clip ? walk_.clip->duration : 1.0f, runLength = run_.clip ? run_.clip->duration : 1.0f;
  const float cycle = glm::mix(walkLength, runLength, running);
  // The phase is a fraction of a cycle, not seconds. Speed 0.5 plays the walk at its authored rate
  // and speed 1 the run; the floor of 0.4 keeps the feet stepping at very low speeds.
  if (cycle > 0.0f) stepPhase_ = std::fmod(stepPhase_ + dt / cycle * std::max(speed / glm::mix(0.5f, 1.0f, running), 0.4f), 1.0f);

  Fade(carry_, animator.GetBool("Carry"), dt);
  carryTime_ += dt;
  Fade(shiver_, animator.GetBool("Freezed"), dt);
  shiverTime_ += dt;

  // A negative time means no strike is under way; a new strike restarts the clock even in the
  // middle of the previous one.
  if (struck) strikeTime_ = 0.0f;
  else if (strikeTime_ >= 0.0f) strikeTime_ += dt;
  const float strikeLength = strike_.clip ? strike_.clip->duration : 0.0f;
  // The fade-out below starts kLayerFadeSeconds before this point, so the layer is down when the
  // clock is reset. For a 0.5 second clip the fade starts at 0.95 and the clock resets after 1.1.
  if (strikeTime_ > strikeLength + kStrikeHoldSeconds) strikeTime_ = -1.0f;
  // The blow is at once (the hit is the clip's first frame); the fade is only for leaving it.
  if (struck) strike_.weight = 1.0f;
  else Fade(strike_, strikeTime_ >= 0.0f && strikeTime_ < strikeLength + kStrikeHoldSeconds - kLayerFadeSeconds, dt);

  if (levelUp) celebrateTime_ = 0.0f;
  else if (celebrateTime_ >= 0.0f) celebrateTime_ += dt;
  const float celebrateLength = celebrate_.clip ? celebrate_.clip->duration : 0.0f;
  if (celebrateTime_ > celebrateLength) celebrateTime_ = -1.0f;
  // Fading starts before the clip ends, so the layer is gone by its last frame; unlike a strike,
  // it also fades in.
  Fade(celebrate_, celebrateTime_ >= 0.0f && celebrateTime_ < celebrateLength - kLayerFadeSeconds, dt);
  Evaluate();
}

// Rebuilds from the rest pose each time, so nothing accumulates from earlier frames. Ground clips
// go first, then the overlays, where a later one wins on nodes they share.
void SkeletonAnimation::Evaluate() {
  pose_.resize(file_.nodes.size());
  for (size_t i = 0; i < file_.nodes.size(); ++i)
    pose_[i] = {file_.nodes[i].translation, file_.nodes[i].rotation, file_.nodes[i].scale};
  // Ground clips as a weighted average: each adds its share of what is left.
  float total = 0.0f;
  auto add = [&](const Layer& l, float time) {
    // Skipping tiny weights also keeps `total` above zero for the division below.
    if (!l.clip || l.weight <= 1e-4f) return;
    total += l.weight;
    // A running average: weights 0.5, 0.25 and 0.25 are applied as 1, 1/3 and 1/4, which leaves
    // the first clip its half. The first clip fully covers the rest pose on the nodes it animates.
    SampleClip(*l.clip, time, pose_, l.weight / total);
  };
  add(idle_, idle_.clip && idle_.clip->duration > 0.0f ? std::fmod(idleTime_, idle_.clip->duration) : 0.0f);
  // Walk and run are sampled at the same fraction of their own lengths, which keeps their steps
  // aligned.
  add(walk_, stepPhase_ * (walk_.clip ? walk_.clip->duration : 0.0f));
  add(run_, stepPhase_ * (run_.clip ? run_.clip->duration : 0.0f));
  auto overlay = [&](const Layer& l, float time) {
    if (l.clip && l.weight > 1e-4f) SampleClip(*l.clip, time, pose_, l.weight);
  };
  auto looped = [](const Layer& l, float time) { return l.clip && l.clip->duration > 0.0f ? std::fmod(time, l.clip->duration) : 0.0f; };
  overlay(carry_, looped(carry_, carryTime_));
  overlay(shiver_, looped(shiver_, shiverTime_));
  overlay(strike_, std::max(strikeTime_, 0.0f));
  overlay(celebrate_, std::max(celebrateTime_, 0.0f));
}

std::vector<glm::mat4> SkeletonAnimation::NodeMatrices() const {
  std::vector<glm::mat4> world(pose_.size(), glm::mat4(1.0f));
  std::vector<bool> done(pose_.size(), false);
  // Parents come before children in no particular order: resolve each chain once.
  for (size_t i = 0; i < pose_.size(); ++i) {
    std::vector<size_t> chain;
    // Climbs until it meets a root or an ancestor already resolved; parent links must therefore
    // never form a loop.
    for (int at = static_cast<int>(i); at >= 0 && !done[static_cast<size_t>(at)]; at = file_.nodes[static_cast<size_t>(at)].parent)
      chain.push_back(static_cast<size_t>(at));
    // Walked in reverse, topmost ancestor first, so the parent's matrix is ready before its child
    // multiplies by it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const NodePose& p = pose_[*it];
      glm::mat4 local = glm::scale(glm::translate(glm::mat4(1.0f), p.translation) * glm::mat4_cast(p.rotation), p.scale);
      int parent = file_.nodes[*it].parent;
      world[*it] = parent >= 0 ? world[static_cast<size_t>(parent)] * local : local;
      done[*it] = true;
    }
  }
  return world;
}

std::vector<glm::mat4> SkeletonAnimation::JointMatrices(int skin) const {
  if (skin < 0 || static_cast<size_t>(skin) >= file_.skins.size()) return {};
  const ModelSkin& s = file_.skins[static_cast<size_t>(skin)];
  std::vector<glm::mat4> nodes = NodeMatrices();
  std::vector<glm::mat4> out;
  out.reserve(s.joints.size());
  // The inverse bind matrix takes a vertex into the joint's own frame, and the node matrix then
  // places it by the current pose. Each joint needs its own inverse bind entry.
  for (size_t j = 0; j < s.joints.size(); ++j) out.push_back(nodes[static_cast<size_t>(s.joints[j])] * s.inverseBind[j]);
  return out;
}

float SkeletonAnimation::Weight(const char* clipName) const {
  const Layer* layers[] = {&idle_, &walk_, &run_, &carry_, &shiver_, &strike_, &celebrate_};
  for (const Layer* l : layers)
    if (l->clip && l->clip->name == clipName) return l->weight;
  // A clip the file lacks reads the same as one faded out.
  return 0.0f;
}
