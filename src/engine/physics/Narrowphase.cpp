// Signed distances between placed shapes.
#include "engine/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {
using Kind = ColliderGeometry::Kind;

// Spheres and capsules are both a segment a-b with a radius (a sphere's ends coincide), so one
// routine serves all their pairs.
bool IsRound(const WorldShape& s) { return s.kind != Kind::Box; }

// Vectors too short to normalize give the fallback, so coinciding centres still yield a unit
// normal.
glm::vec3 Direction(glm::vec3 v, glm::vec3 fallback) {
  float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

// Closest points of segments p1-q1 and p2-q2 (Ericson, Real-Time Collision Detection, 5.1.9).
void ClosestPoints(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1, glm::vec3& c2) {
  // Compared with squared lengths: a segment shorter than about 1e-4 counts as a point, which also
  // keeps the divisions by a and e away from zero.
  constexpr float kEpsilon = 1e-8f;
  glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kEpsilon && e <= kEpsilon) {
    // both are points
  } else if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have no single closest pair; starting from s = 0 is enough, as t is then
      // solved for it and s again if t leaves its range.
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment, so the s found for the unclamped t no
      // longer fits and is solved anew against that end.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

ShapeGap RoundRound(const WorldShape& a, const WorldShape& b) {
  glm::vec3 pa, pb;
  ClosestPoints(a.a, a.b, b.a, b.b, pa, pb);
  glm::vec3 between = pa - pb;
  float length = glm::length(between);
  // Radii 0.5 and 0.3 with the segments 1 apart give 0.2; 0.6 apart they give -0.2, an overlap.
  return {length - a.radius - b.radius, Direction(between, glm::vec3(0.0f, 1.0f, 0.0f))};
}

// A sphere (centre p, radius r) against a box.
ShapeGap SphereBox(glm::vec3 p, float r, const WorldShape& box) {
  glm::quat inverse = glm::conjugate(box.rotation);
  glm::vec3 local = inverse * (p - box.center);
  glm::vec3 he = box.halfExtents;
  glm::vec3 nearest = glm::clamp(local, -he, he);
  glm::vec3 outside = local - nearest;
  float length = glm::length(outside);
  // Also holds for a shallow overlap: while the centre is outside, the nearest box point gives the
  // normal even if length is below r.
  if (length > 1e-6f) return {length - r, box.rotation * (outside / length)};
  // The centre is inside: leave through the nearest face.
  glm::vec3 depth = he - glm::abs(local);
  // Example: half extents 1, local centre (0.2, 0.9, 0), radius 0.5. The depths are (0.8, 0.1, 1),
  // so Y wins and the distance is -0.1 - 0.5 = -0.6.
  int k = depth.x < depth.y ? (depth.x < depth.z ? 0 : 2) : (depth.y < depth.z ? 1 : 2);
  glm::vec3 normal(0.0f);
  normal[k] = local[k] < 0.0f ? -1.0f : 1.0f;
  return {-depth[k] - r, box.rotation * normal};
}

ShapeGap Gjk(const WorldShape& a, const btConvexShape* sa, const WorldShape& b, const btConvexShape* sb) {
  btTransform ta = BulletTransform(a), tb = BulletTransform(b);
  btGjkEpaSolver2::sResults result;
  btVector3 guess = tb.getOrigin() - ta.getOrigin();
  // The solver needs a nonzero starting direction, which shapes with the same centre cannot
  // supply.
  if (guess.length2() < 1e-12f) guess = btVector3(0, 1, 0);
  // The solver measures the shapes' cores (without their margins); the margins are added back.
  float margins = sa->getMargin() + sb->getMargin();
  if (!btGjkEpaSolver2::SignedDistance(sa, ta, sb, tb, guess, result)) {
    // The solver gave up: the cores touch or nearly so.
    return {-margins, Direction(ToGlm(ta.getOrigin() - tb.getOrigin()), glm::vec3(0.0f, 1.0f, 0.0f))};
  }
  // The solver's normal is in the first shape's frame, hence the turn by ta's basis.
  glm::vec3 normal = ToGlm(ta.getBasis() * result.normal);
  return {static_cast<float>(result.distance) - margins, Direction(normal, glm::vec3(0.0f, 1.0f, 0.0f))};
}
}  // namespace

ShapeGap Gap(const WorldShape& a, const btConvexShape* bulletA, const WorldShape& b,
             const btConvexShape* bulletB) {
  if (IsRound(a) && IsRound(b)) return RoundRound(a, b);
  if (a.kind == Kind::Sphere && b.kind == Kind::Box) return SphereBox(a.center, a.radius, b);
  if (a.kind == Kind::Box && b.kind == Kind::Sphere) {
    ShapeGap g = SphereBox(b.center, b.radius, a);
    // SphereBox's normal moves the sphere out of the box; here the box is the first shape, so it
    // is reversed.
    g.normal = -g.normal;
    return g;
  }
  return Gjk(a, bulletA, b, bulletB);
}
