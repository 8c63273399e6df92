// Triangulating solids for the navigation bake, and diffing two sets of them.
#include "engine/navigation/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace {
constexpr int kSegments = 8;     // around a sphere or capsule
constexpr int kLatitudes = 2;    // rings between a pole and the equator

// Needs at least one point, because the bounds start from the first. Both shape builders add
// vertices unconditionally.
NavBounds BoundsOf(const std::vector<glm::vec3>& points) {
  NavBounds b{points.front(), points.front()};
  for (glm::vec3 p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

// Makes every triangle face away from `inside` (the volume is convex).
void WindOutward(NavVolume& v, glm::vec3 inside) {
  for (size_t t = 0; t + 2 < v.triangles.size(); t += 3) {
    glm::vec3 a = v.vertices[v.triangles[t]], b = v.vertices[v.triangles[t + 1]], c = v.vertices[v.triangles[t + 2]];
    glm::vec3 normal = glm::cross(b - a, c - a);
    // In a convex volume an outward normal points the same way as the line from an inside point to
    // the triangle's centre. Swapping two corners flips the normal, so the builders below need not
    // care about winding.
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(v.triangles[t + 1], v.triangles[t + 2]);
  }
}

// The corners must follow the quad's outline, in either direction, because it is split along the
// diagonal from a to c.
void AddQuad(NavVolume& v, int a, int b, int c, int d) {
  v.triangles.insert(v.triangles.end(), {a, b, c, a, c, d});
}

void Box(const StaticSolid& s, NavVolume& v) {
  glm::mat3 r = glm::mat3_cast(s.rotation);
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side of one axis: i = 5 (binary 101) is the corner at +x, -y, +z. The
    // faces below rely on this numbering.
    glm::vec3 corner((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    v.vertices.push_back(s.center + r * (corner * s.halfExtents));
  }
  AddQuad(v, 0, 1, 3, 2);  // -z
  AddQuad(v, 4, 5, 7, 6);  // +z
  AddQuad(v, 0, 1, 5, 4);  // -y
  AddQuad(v, 2, 3, 7, 6);  // +y
  AddQuad(v, 0, 2, 6, 4);  // -x
  AddQuad(v, 1, 3, 7, 5);  // +x
}

// A capsule from cap centre a to cap centre b (a sphere when they meet), enclosing the true one.
void Capsule(glm::vec3 a, glm::vec3 b, float radius, NavVolume& v) {
  glm::vec3 axis = b - a;
  // An axis this short has no dependable direction to normalize, so a sphere uses world up
  // instead.
  const bool sphere = glm::length(axis) < 1e-5f;
  glm::vec3 w = sphere ? glm::vec3(0, 1, 0) : glm::normalize(axis);
  // The helper must not run nearly parallel to w, or the cross product would be close to zero.
  glm::vec3 helper = std::abs(w.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 u = glm::normalize(glm::cross(helper, w));
  glm::vec3 t = glm::cross(w, u);
  // The polygon's edges touch the circle, and the rings' bands touch the sphere.
  const float pi = std::numbers::pi_v<float>;
  // The first cosine covers half a segment (22.5 degrees), the second half a latitude band (15
  // degrees). Together they give about 1.12, so a radius of 0.5 becomes about 0.56.
  const float grow = 1.0f / (std::cos(pi / kSegments) * std::cos(pi / (4.0f * kLatitudes + 4.0f)));
  const float r = radius * grow;

  v.vertices.push_back(a - w * r);  // pole below
  std::vector<int> ringStarts;
  auto ring = [&](glm::vec3 centre, float latitude) {
    ringStarts.push_back(static_cast<int>(v.vertices.size()));
    for (int k = 0; k < kSegments; ++k) {
      float angle = 2.0f * pi * k / kSegments;
      glm::vec3 around = u * std::cos(angle) + t * std::sin(angle);
      v.vertices.push_back(centre + r * (around * std::cos(latitude) + w * std::sin(latitude)));
    }
  };
  // Rings are added from bottom to top, at -60, -30, 0, 30 and 60 degrees, so neighbours in
  // ringStarts can be joined directly.
  for (int i = kLatitudes; i >= 1; --i) ring(a, -0.5f * pi * i / (kLatitudes + 1));
  ring(a, 0.0f);
  // A capsule gets a second equator at b, and the band between the two forms its straight side. On
  // a sphere they would coincide and make quads without area.
  if (!sphere) ring(b, 0.0f);
  for (int i = 1; i <= kLatitudes; ++i) ring(b, 0.5f * pi * i / (kLatitudes + 1));
  const int top = static_cast<int>(v.vertices.size());
  v.vertices.push_back(b + w * r);

  for (int k = 0; k < kSegments; ++k) {
    // The last segment wraps round to the first vertex of the ring.
    int next = (k + 1) % kSegments;
    v.triangles.insert(v.triangles.end(), {0, ringStarts.front() + k, ringStarts.front() + next});
    v.triangles.insert(v.triangles.end(), {top, ringStarts.back() + k, ringStarts.back() + next});
    for (size_t i = 0; i + 1 < ringStarts.size(); ++i)
      AddQuad(v, ringStarts[i] + k, ringStarts[i] + next, ringStarts[i + 1] + next, ringStarts[i + 1] + k);
  }
}
}  // namespace

NavVolume MakeNavVolume(const StaticSolid& solid) {
  NavVolume v;
  v.id = solid.id;
  if (solid.kind == ColliderGeometry::Kind::Box) Box(solid, v);
  else Capsule(solid.a, solid.b, solid.radius, v);
  WindOutward(v, solid.center);
  // Taken from the finished mesh, so for round solids the bounds include the enlargement.
  v.bounds = BoundsOf(v.vertices);
  return v;
}

std::vector<NavBounds> ChangedBounds(const std::vector<StaticSolid>& before, const std::vector<StaticSolid>& after) {
  std::vector<NavBounds> changed;
  auto add = [&](const StaticSolid& s) { changed.push_back(MakeNavVolume(s).bounds); };
  size_t i = 0, k = 0;
  // Walks both lists in step by id, which is why they must be sorted. With ids 1, 2 before and 2,
  // 3 after, 1 counts as removed, 2 is compared and 3 counts as added.
  while (i < before.size() || k < after.size()) {
    if (k == after.size() || (i < before.size() && before[i].id < after[k].id)) {
      add(before[i++]);
    } else if (i == before.size() || after[k].id < before[i].id) {
      add(after[k++]);
    } else {
      if (!(before[i] == after[k])) {
        // A moved solid affects both the place it left and the place it now fills.
        add(before[i]);
        add(after[k]);
      }
      ++i;
      ++k;
    }
  }
  return changed;
}
