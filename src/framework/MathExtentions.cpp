// Range and direction helpers.
#include "framework/MathExtentions.h"

#include <glm/geometric.hpp>

#include "engine/Transform.h"

namespace Tarvel {

namespace {
// A zero vector stays zero (glm::normalize would make it NaN).
glm::vec3 SafeNormalize(glm::vec3 v) {
  float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec3(0.0f);
}
}  // namespace

float MathExtentions::GetPercentOfValueInRange(float value, float min, float max) {
  // Needs max different from min, or it divides by zero. For 10 to 20, a value of 15 gives 0.5 and
  // 25 gives 1.5.
  return (value - min) / (max - min);
}

glm::vec3 MathExtentions::GetDirection(const Transform& from, const Transform& to) {
  return to.position() - from.position();
}

glm::vec3 MathExtentions::GetDirectionNormalized(const Transform& from, const Transform& to) {
  return SafeNormalize(GetDirection(from, to));
}

glm::vec3 MathExtentions::GetDirectionIgnoreY(const Transform& from, const Transform& to) {
  glm::vec3 d = GetDirection(from, to);
  d.y = 0.0f;
  return d;
}

glm::vec3 MathExtentions::GetDirectionNormalizedIgnoreY(const Transform& from, const Transform& to) {
  // Height is dropped before normalising, so the result keeps length 1: an offset of (3, 5, 4)
  // becomes (0.6, 0, 0.8). Two objects exactly above each other give zero.
  return SafeNormalize(GetDirectionIgnoreY(from, to));
}

}  // namespace Tarvel
