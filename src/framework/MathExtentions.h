// MathExtentions: range and direction helpers of the framework toolkit.
#pragma once

#include <glm/vec3.hpp>

class Transform;

namespace Tarvel {

struct MathExtentions {
  // Where value lies between min and max, 0 at min and 1 at max; not clamped.
  static float GetPercentOfValueInRange(float value, float min, float max);
  // to's position minus from's, in world space.
  static glm::vec3 GetDirection(const Transform& from, const Transform& to);
  static glm::vec3 GetDirectionNormalized(const Transform& from, const Transform& to);
  // The same on the ground plane (y = 0); the first is not normalised.
  static glm::vec3 GetDirectionIgnoreY(const Transform& from, const Transform& to);
  static glm::vec3 GetDirectionNormalizedIgnoreY(const Transform& from, const Transform& to);
};

}  // namespace Tarvel
