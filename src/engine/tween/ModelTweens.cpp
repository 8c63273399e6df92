// The Model shortcuts: one virtual float over the parts' placements read when the tween is made.
#include "engine/tween/ModelTweens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/graphics/Model.h"

namespace {

// Each shortcut copies the parts' rotations and scales once, when it is called, and runs a single
// float tween whose steps write the parts afresh from that copy. No step builds on the one before,
// so errors do not pile up and a punch ends at the rest pose, where PunchSwing is 0. OverParts
// holds the shared loop, and the public functions supply the formula for one part.
struct Rest {
  std::vector<glm::quat> rotations;
  std::vector<glm::vec3> scales;
};

std::shared_ptr<Rest> RestOf(const Model& model) {
  auto rest = std::make_shared<Rest>();
  for (const ModelPart& part : model.parts) {
    rest->rotations.push_back(part.rotation);
    rest->scales.push_back(part.scale);
  }
  return rest;
}

// Calls apply(part, rest, index) for the parts the model still has from the rest it was read with.
template <class Apply>
Tweener<float>& OverParts(Model& model, float from, float to, float duration, Apply apply) {
  Model* m = &model;
  // Shared, so that copies of the update function point at one Rest instead of duplicating its
  // vectors.
  std::shared_ptr<Rest> rest = RestOf(model);
  return DOVirtualFloat(model, from, to, duration, [m, rest, apply](float value) {
           // The part list may change while the tween runs: with 5 parts read and 3 left, only 3
           // are written.
           const size_t n = std::min(m->parts.size(), rest->scales.size());
           for (size_t i = 0; i < n; ++i) apply(m->parts[i], *rest, i, value);
         })
      .SetTarget(&model);
}

}  // namespace

Tween& DOPunchPartsRotation(Model& model, glm::vec3 degrees, float duration, int vibrato, float elasticity) {
  return OverParts(model, 0.0f, 1.0f, duration,
                   [degrees, vibrato, elasticity](ModelPart& part, const Rest& rest, size_t i, float p) {
                     // Multiplied on the right, the swing turns about the part's own axes, before
                     // its rest rotation.
                     part.rotation = rest.rotations[i] * EulerDegrees(degrees * PunchSwing(p, vibrato, elasticity));
                   })
      .SetEase(EaseType::Linear);
}

Tween& DOPunchPartsScale(Model& model, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return OverParts(model, 0.0f, 1.0f, duration,
                   [punch, vibrato, elasticity](ModelPart& part, const Rest& rest, size_t i, float p) {
                     // A punch of 0.2 at swing 0.5 gives 1.1 times the rest scale.
                     part.scale = rest.scales[i] * (glm::vec3(1.0f) + punch * PunchSwing(p, vibrato, elasticity));
                   })
      .SetEase(EaseType::Linear);
}

Tweener<float>& DOPartsScaleFrom(Model& model, float from, float duration) {
  return OverParts(model, from, 1.0f, duration,
                   [](ModelPart& part, const Rest& rest, size_t i, float k) { part.scale = rest.scales[i] * k; });
}
