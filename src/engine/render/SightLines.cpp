// SightLines: the camera's lines to the models kept in sight, box tests and the fades.
#include "engine/render/SightLines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/graphics/Model.h"

namespace {
// Where up a model kept in sight the lines end, as fractions of its sight height: the feet stay
// out (the ground and low fences may cover them), the body and the head count.
constexpr float kLinePoints[] = {0.35f, 0.65f, 0.95f};
// The lines stop this far short of their end, so that what stands right beside or behind the
// model kept in sight does not count as covering it.
constexpr float kShortOfEnd = 0.6f;

// Whether the segment from `a` to `b` meets the box from `lo` to `hi` (slab test).
bool SegmentMeetsBox(glm::vec3 a, glm::vec3 b, glm::vec3 lo, glm::vec3 hi) {
  const glm::vec3 d = b - a;
  float enter = 0.0f, leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - a[i]) / d[i], t1 = (hi[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}
}  // namespace

void SightLines::Gather(const std::vector<Model*>& models, glm::vec3 camera, float dt) {
  lines_.clear();
  ++frame_;
  step_ = std::max(0.0f, dt) * (1.0f - kCoveringAlpha) / kFadeSeconds;
  for (const Model* model : models) {
    if (!model->visible || !(model->sightHeight > 0.0f)) continue;
    const glm::vec3 base = model->transform().position();
    for (float f : kLinePoints) {
      const glm::vec3 to = base + glm::vec3(0.0f, f * model->sightHeight, 0.0f);
      const float length = glm::length(to - camera);
      if (length <= kShortOfEnd) continue;
      lines_.push_back({camera, camera + (to - camera) * ((length - kShortOfEnd) / length)});
    }
  }
  // Forget the parts not drawn for a while (destroyed, or out of view).
  for (auto it = fades_.begin(); it != fades_.end();) {
    auto next = std::next(it);
    if (it->second.frame + 2 < frame_) Forget(it);
    it = next;
  }
}

bool SightLines::Crosses(glm::vec3 lo, glm::vec3 hi) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return SegmentMeetsBox(l.from, l.to, lo, hi); });
}

bool SightLines::Covers(const glm::mat4& world, glm::vec3 centre, glm::vec3 half) const {
  if (lines_.empty()) return false;
  const glm::vec3 c(world * glm::vec4(centre, 1.0f));
  const glm::vec3 extent = glm::abs(glm::vec3(world[0])) * half.x + glm::abs(glm::vec3(world[1])) * half.y +
                           glm::abs(glm::vec3(world[2])) * half.z;
  return Crosses(c - extent, c + extent);
}

bool SightLines::KeptInSight(const Model& model) {
  for (const Transform* t = &model.transform(); t; t = t->parent())
    if (const auto* m = t->gameObject().GetComponent<Model>(); m && m->sightHeight > 0.0f) return true;
  return false;
}

bool SightLines::Fading(const Model& model) const { return fadingParts_.contains(&model); }

float SightLines::Fade(const Model& model, size_t piece, bool covering) {
  const Key key{&model, piece};
  auto it = fades_.find(key);
  if (it == fades_.end()) {
    if (!covering) return 1.0f;
    it = fades_.emplace(key, PartFade{}).first;
    ++fadingParts_[&model];
  }
  PartFade& f = it->second;
  f.alpha = covering ? std::max(kCoveringAlpha, f.alpha - step_) : std::min(1.0f, f.alpha + step_);
  f.frame = frame_;
  const float alpha = f.alpha;
  if (alpha >= 1.0f) Forget(it);
  return alpha;
}

void SightLines::Forget(std::unordered_map<Key, PartFade, KeyHash>::iterator it) {
  auto count = fadingParts_.find(it->first.model);
  if (count != fadingParts_.end() && --count->second <= 0) fadingParts_.erase(count);
  fades_.erase(it);
}
