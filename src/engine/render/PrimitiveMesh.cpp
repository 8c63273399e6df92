// PrimitiveMesh: triangles of the box, sphere, cylinder, cone, capsule and plane.
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace {

// Adds a triangle, turning it so that it winds along `outward`.
void Tri(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 na, glm::vec3 nb, glm::vec3 nc,
         glm::vec3 outward) {
  // A negative dot product means the corners wind against `outward`. Swapping two corners reverses
  // that, and their normals must be swapped along with them. Callers can therefore list corners in
  // either direction, as long as `outward` is right.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) {
    std::swap(b, c);
    std::swap(nb, nc);
  }
  m.vertices.push_back({a, na});
  m.vertices.push_back({b, nb});
  m.vertices.push_back({c, nc});
}

void FlatTri(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n) { Tri(m, a, b, c, n, n, n, n); }

// The corners must follow the outline in order, because the quad is split along the diagonal from
// a to c.
void Quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  FlatTri(m, a, b, c, n);
  FlatTri(m, a, c, d, n);
}

// With 16 segments each step is 22.5 degrees. Callers pass i + 1 up to the segment count itself,
// which comes back round to the start and closes the ring.
glm::vec3 Ring(int i, float radius, float y) {
  float angle = glm::two_pi<float>() * static_cast<float>(i) / kPrimitiveSegments;
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void Box(MeshData& m) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      // The face centre lies half a unit along the normal, and u and v are half edges along the
      // other two axes. For axis 0 and side 1, c is (0.5, 0, 0), u is (0, 0.5, 0) and v is (0, 0,
      // 0.5), so all four corners have x = 0.5.
      glm::vec3 n(0.0f);
      n[axis] = side;
      glm::vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      glm::vec3 c = n * 0.5f;
      Quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
}

// A flat disc at height y facing `up` (+1 or -1).
void Cap(MeshData& m, float radius, float y, float up) {
  glm::vec3 n(0.0f, up, 0.0f), centre(0.0f, y, 0.0f);
  for (int i = 0; i < kPrimitiveSegments; ++i) FlatTri(m, centre, Ring(i, radius, y), Ring(i + 1, radius, y), n);
}

void Cylinder(MeshData& m) {
  for (int i = 0; i < kPrimitiveSegments; ++i) {
    glm::vec3 a = Ring(i, 0.5f, -0.5f), b = Ring(i + 1, 0.5f, -0.5f);
    glm::vec3 c = Ring(i + 1, 0.5f, 0.5f), d = Ring(i, 0.5f, 0.5f);
    // Normals point straight out from the axis and are shared by neighbouring segments, which
    // makes the side shade smoothly. The top corners c and d stand above b and a, so they reuse nb
    // and na.
    glm::vec3 na = glm::normalize(glm::vec3(a.x, 0, a.z)), nb = glm::normalize(glm::vec3(b.x, 0, b.z));
    glm::vec3 outward = glm::normalize(na + nb);
    Tri(m, a, b, c, na, nb, nb, outward);
    Tri(m, a, c, d, na, nb, na, outward);
  }
  Cap(m, 0.5f, 0.5f, 1.0f);
  Cap(m, 0.5f, -0.5f, -1.0f);
}

void Cone(MeshData& m) {
  const glm::vec3 tip(0.0f, 0.5f, 0.0f);
  // The side's normal leans up by the slope: radius 0.5 over height 1.
  auto sideNormal = [](glm::vec3 p) { return glm::normalize(glm::vec3(p.x, 0.25f, p.z)); };
  for (int i = 0; i < kPrimitiveSegments; ++i) {
    glm::vec3 a = Ring(i, 0.5f, -0.5f), b = Ring(i + 1, 0.5f, -0.5f);
    // From the rim to the tip the side runs 0.5 inward and 1 up. A normal of 0.5 outward and 0.25
    // up is perpendicular to that: -0.25 + 0.25 = 0.
    glm::vec3 na = sideNormal(a), nb = sideNormal(b);
    // All segments meet at the tip, where no single normal fits, so each triangle gives it the
    // average of its own two base normals.
    Tri(m, a, b, tip, na, nb, glm::normalize(na + nb), glm::normalize(na + nb));
  }
  Cap(m, 0.5f, -0.5f, -1.0f);
}

// Latitude rings of a sphere of `radius` around centreY, from `fromLat` to `toLat` (radians,
// -pi/2 south pole to +pi/2 north pole), `rings` bands.
void SphereBand(MeshData& m, float radius, float centreY, float fromLat, float toLat, int rings) {
  auto point = [&](int i, float lat) {
    float angle = glm::two_pi<float>() * static_cast<float>(i) / kPrimitiveSegments;
    glm::vec3 n(std::cos(lat) * std::cos(angle), std::sin(lat), std::cos(lat) * std::sin(angle));
    return MeshVertex{n * radius + glm::vec3(0, centreY, 0), n};
  };
  for (int r = 0; r < rings; ++r) {
    // Bands are equal steps of latitude: 8 from pole to pole, or 4 over a half sphere, are 22.5
    // degrees each.
    float lat0 = fromLat + (toLat - fromLat) * static_cast<float>(r) / rings;
    float lat1 = fromLat + (toLat - fromLat) * static_cast<float>(r + 1) / rings;
    for (int i = 0; i < kPrimitiveSegments; ++i) {
      MeshVertex a = point(i, lat0), b = point(i + 1, lat0), c = point(i + 1, lat1), d = point(i, lat1);
      glm::vec3 outward = glm::normalize(a.normal + b.normal + c.normal + d.normal);
      // At a pole two corners meet; skip the empty triangle.
      if (glm::distance(a.position, b.position) > 1e-6f) Tri(m, a.position, b.position, c.position, a.normal, b.normal, c.normal, outward);
      // At the south pole a and b coincide and the first triangle is dropped; at the north pole c
      // and d coincide and this one is.
      if (glm::distance(c.position, d.position) > 1e-6f) Tri(m, a.position, c.position, d.position, a.normal, c.normal, d.normal, outward);
    }
  }
}

void Capsule(MeshData& m, float aspect) {
  // In unit-cube space the ends must be ellipsoids that the scale turns round: the radius is
  // 0.5 across, and 0.5 / aspect along Y.
  const float capY = 0.5f / aspect;
  // An aspect of 2 gives capY 0.25 and halfBody 0.25, so the caps end at 0.5 and -0.5. The aspect
  // must be at least 1, or this turns negative; BuildPrimitive clamps it.
  const float halfBody = 0.5f - capY;
  MeshData round;
  SphereBand(round, 0.5f, 0.0f, 0.0f, glm::half_pi<float>(), 4);
  for (MeshVertex v : round.vertices) {
    // Positions are divided by the aspect along Y, so normals are multiplied by it to stay
    // perpendicular to the squashed surface.
    glm::vec3 n = glm::normalize(glm::vec3(v.normal.x, v.normal.y * aspect, v.normal.z));
    m.vertices.push_back({{v.position.x, halfBody + v.position.y / aspect, v.position.z}, n});
  }
  MeshData lower;
  SphereBand(lower, 0.5f, 0.0f, -glm::half_pi<float>(), 0.0f, 4);
  for (MeshVertex v : lower.vertices) {
    glm::vec3 n = glm::normalize(glm::vec3(v.normal.x, v.normal.y * aspect, v.normal.z));
    m.vertices.push_back({{v.position.x, -halfBody + v.position.y / aspect, v.position.z}, n});
  }
  // At aspect 1 the two caps already meet, and the body would consist of triangles without area.
  if (halfBody > 1e-4f) {
    for (int i = 0; i < kPrimitiveSegments; ++i) {
      glm::vec3 a = Ring(i, 0.5f, -halfBody), b = Ring(i + 1, 0.5f, -halfBody);
      glm::vec3 c = Ring(i + 1, 0.5f, halfBody), d = Ring(i, 0.5f, halfBody);
      glm::vec3 na = glm::normalize(glm::vec3(a.x, 0, a.z)), nb = glm::normalize(glm::vec3(b.x, 0, b.z));
      glm::vec3 outward = glm::normalize(na + nb);
      Tri(m, a, b, c, na, nb, nb, outward);
      Tri(m, a, c, d, na, nb, na, outward);
    }
  }
}

}  // namespace

MeshData BuildPrimitive(PrimitiveShape shape, float capsuleAspect) {
  MeshData m;
  switch (shape) {
    case PrimitiveShape::Box: Box(m); break;
    case PrimitiveShape::Sphere: SphereBand(m, 0.5f, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), 8); break;
    case PrimitiveShape::Cylinder: Cylinder(m); break;
    case PrimitiveShape::Cone: Cone(m); break;
    case PrimitiveShape::Capsule: Capsule(m, std::max(1.0f, capsuleAspect)); break;
    case PrimitiveShape::Plane:
      // Both faces, so a plane seen from below (a sign, a roof's underside) is not culled away.
      Quad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
      Quad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, -1, 0});
      break;
    case PrimitiveShape::Mesh: break;  // a model file's mesh, not a primitive (MeshBuffers.h)
  }
  return m;
}

float CapsuleAspectOf(glm::vec3 scale) {
  // The thinner of the two horizontal sides counts as the diameter. Absolute values accept
  // mirrored scales, and the floor prevents a division by zero.
  float diameter = std::max(1e-4f, std::min(std::abs(scale.x), std::abs(scale.z)));
  float aspect = std::abs(scale.y) / diameter;
  // A scale of (1, 2.34, 1.2) has diameter 1 and aspect 2.34, which rounds to 2.3; a shape flatter
  // than it is wide ends at 1.
  return std::clamp(std::round(aspect * 10.0f) / 10.0f, 1.0f, 20.0f);
}
