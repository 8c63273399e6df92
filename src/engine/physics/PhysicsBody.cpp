// Placing collider shapes in the world and building their Bullet mirrors.
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Transform.h"

namespace {
// Below this a scale axis counts as zero: the collider touches nothing.
constexpr float kMinScale = 1e-6f;
// A box that is flat along some axis keeps this much thickness there.
constexpr float kMinHalfExtent = 1e-4f;

glm::vec3 Axis(int axis) {
  glm::vec3 v(0.0f);
  v[axis] = 1.0f;
  return v;
}
}  // namespace

WorldShape PlaceShape(const ColliderGeometry& g, const Transform& t) {
  // Starts out empty, and only the end of the function clears that: each early return below
  // therefore yields a shape that touches nothing.
  WorldShape s;
  s.kind = g.kind;
  // Mirrored (negative) scales size a shape like positive ones.
  glm::vec3 scale = glm::abs(t.lossyScale());
  if (std::min({scale.x, scale.y, scale.z}) < kMinScale) return s;
  s.center = t.TransformPoint(g.center);
  s.rotation = g.upright ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : t.rotation();
  switch (g.kind) {
    case ColliderGeometry::Kind::Box: {
      glm::vec3 half = 0.5f * glm::abs(g.size) * scale;
      // Only a box with no extent at all is empty. Size (2, 0, 3) at scale 1 becomes half extents
      // (1, 0.0001, 1.5).
      if (half.x <= 0.0f && half.y <= 0.0f && half.z <= 0.0f) return s;
      s.halfExtents = glm::max(half, glm::vec3(kMinHalfExtent));
      break;
    }
    case ColliderGeometry::Kind::Sphere:
      s.radius = std::abs(g.radius) * std::max({scale.x, scale.y, scale.z});
      if (s.radius <= 0.0f) return s;
      s.a = s.b = s.center;
      break;
    case ColliderGeometry::Kind::Capsule: {
      // Clamped because the axis indexes vectors here and in Axis().
      s.axis = std::clamp(g.axis, 0, 2);
      // The two other axes, by wrapping round: for Y (1) they are Z (2) and X (0).
      float across = std::max(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
      s.radius = std::abs(g.radius) * across;
      if (s.radius <= 0.0f) return s;
      // Height 2 and radius 0.5 leave 1 - 0.5 = 0.5 from the centre to each cap's centre. Height
      // 0.8 would give -0.1, so it is held at 0 and both caps meet as a sphere.
      s.halfHeight = std::max(0.0f, 0.5f * std::abs(g.height) * scale[s.axis] - s.radius);
      glm::vec3 along = s.rotation * Axis(s.axis) * s.halfHeight;
      s.a = s.center - along;
      s.b = s.center + along;
      break;
    }
  }
  s.empty = false;
  return s;
}

WorldShape SphereShape(glm::vec3 center, float radius) {
  WorldShape s;
  s.kind = ColliderGeometry::Kind::Sphere;
  s.center = s.a = s.b = center;
  s.radius = radius;
  // An empty sphere makes Candidates return no bodies.
  s.empty = radius <= 0.0f;
  return s;
}

void ShapeBounds(const WorldShape& s, float inflate, btVector3& min, btVector3& max) {
  glm::vec3 lo, hi;
  if (s.kind == ColliderGeometry::Kind::Box) {
    glm::mat3 r = glm::mat3_cast(s.rotation);
    glm::vec3 extent(0.0f);
    // Column i is where the box's own axis i points in the world; summing their absolute reach
    // bounds each turned corner. Half extents of 1 turned 45° about Y reach 0.71 + 0.71 = 1.41
    // along X.
    for (int i = 0; i < 3; ++i) extent += glm::abs(r[i]) * s.halfExtents[i];
    lo = s.center - extent;
    hi = s.center + extent;
  } else {
    lo = glm::min(s.a, s.b) - glm::vec3(s.radius);
    hi = glm::max(s.a, s.b) + glm::vec3(s.radius);
  }
  min = ToBt(lo - glm::vec3(inflate));
  max = ToBt(hi + glm::vec3(inflate));
}

std::unique_ptr<btConvexShape> MakeBulletShape(const WorldShape& s) {
  switch (s.kind) {
    case ColliderGeometry::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(s.halfExtents));  // keeps its margin inside
    case ColliderGeometry::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ColliderGeometry::Kind::Capsule:
      // Bullet takes a capsule's height between the cap centres, not end to end, hence twice
      // halfHeight. The axis is built into the shape, so BulletTransform need not add it.
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, 2.0f * s.halfHeight);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, 2.0f * s.halfHeight);
      return std::make_unique<btCapsuleShape>(s.radius, 2.0f * s.halfHeight);
  }
  return nullptr;
}

btTransform BulletTransform(const WorldShape& s) {
  glm::quat q = s.rotation;
  // Bullet's quaternion takes w last, while glm's constructor takes it first.
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(s.center));
}
