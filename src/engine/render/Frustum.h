// Frustum: the six planes of a view-projection matrix, worked out once a frame, against which a
// drawable's bounding sphere is tested. Every drawable (a model's part, a mesh) is culled by its
// own bounds with it, so what lies outside the view costs no vertex work and no binning.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);

  // Whether a sphere lies at least partly inside (a radius of 0 tests a point).
  bool Sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_)
      if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
    return true;
  }

 private:
  glm::vec4 planes_[6];  // normalised: xyz the inward normal, w the offset
};

// The radius of the sphere around a unit primitive (corners at +-0.5) once placed by `world`.
float PlacedUnitRadius(const glm::mat4& world);
