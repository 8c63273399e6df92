// Frustum: planes from the rows of the view-projection matrix (Gribb and Hartmann).
#include "engine/render/Frustum.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

Frustum::Frustum(const glm::mat4& viewProjection) {
  const glm::mat4 m = glm::transpose(viewProjection);
  const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (int i = 0; i < 6; ++i) {
    const float length = glm::length(glm::vec3(planes[i]));
    // A degenerate plane rules nothing out.
    planes_[i] = length > 0.0f ? planes[i] / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  }
}

float PlacedUnitRadius(const glm::mat4& world) {
  // Half the longest diagonal of the placed unit cube: |a| + |b| + |c| over the axes bounds it.
  return 0.5f * (glm::length(glm::vec3(world[0])) + glm::length(glm::vec3(world[1])) + glm::length(glm::vec3(world[2])));
}
