// Narrowphase: the signed distance between two placed shapes (negative while they overlap).
// Spheres and capsules against each other and spheres against boxes are solved exactly here;
// the other pairs go to Bullet's GJK/EPA solver.
// NOTE: internal to src/engine/physics (includes Bullet through PhysicsBody.h).
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsBody.h"

struct ShapeGap {
  float distance = 0.0f;
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // the way to move the first shape out of the second
};

// `bulletA`/`bulletB` are the shapes' Bullet mirrors (needed only for the GJK pairs).
ShapeGap Gap(const WorldShape& a, const btConvexShape* bulletA, const WorldShape& b,
             const btConvexShape* bulletB);
