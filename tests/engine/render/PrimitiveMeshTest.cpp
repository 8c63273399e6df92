// The primitives' triangles: inside the unit cube, wound outward, with unit normals that face
// out; capsules keep round ends whatever their proportions.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/PrimitiveMesh.h"
#include "support/PrintCase.h"

namespace {

// Builds the primitives as plain triangle lists and checks their extent, normals and winding, and
// the roundness of capsule ends. The fixture carries nothing but the shape, so one test body runs
// for each shape in the list below it. Capsules get tests of their own because their mesh depends
// on an aspect: the ends are squashed inside the unit cube so that they come out round once the
// part is scaled.
class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveShape> {};

TEST_P(PrimitiveMeshTest, FillsTheUnitCubeWoundOutward) {
  const PrimitiveShape shape = GetParam();
  MeshData mesh = BuildPrimitive(shape, 2.0f);
  ASSERT_FALSE(mesh.vertices.empty());
  // Every three vertices in a row form a triangle, and the loop below reads i + 1 and i + 2 on the
  // strength of this.
  ASSERT_EQ(mesh.vertices.size() % 3, 0u);
  // The bounds start inside out, so the first vertex replaces both.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  // The plane is flat, so its expected height is 0 on both sides.
  const glm::vec3 expectedHi = shape == PrimitiveShape::Plane ? glm::vec3(0.5f, 0.0f, 0.5f) : glm::vec3(0.5f);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], expectedHi[axis], 1e-3f) << EnumName(shape) << " axis " << axis;
    EXPECT_NEAR(lo[axis], -expectedHi[axis], 1e-3f) << EnumName(shape) << " axis " << axis;
  }
  for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
    const MeshVertex &a = mesh.vertices[i], &b = mesh.vertices[i + 1], &c = mesh.vertices[i + 2];
    // The cross product points to the side from which a, b, c run counter-clockwise: (0,0,0),
    // (1,0,0), (0,1,0) gives +Z. Its length is twice the area, so a collapsed triangle gives 0.
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 1e-7f) << EnumName(shape) << ": triangle " << i / 3 << " is degenerate";
    glm::vec3 averageNormal = a.normal + b.normal + c.normal;
    EXPECT_GT(glm::dot(face, averageNormal), 0.0f) << EnumName(shape) << ": triangle " << i / 3 << " winds inward";
    // The other shapes are convex around the origin, so an outward face points the same way as its
    // own centroid. The plane passes through the origin, where this product would be 0.
    if (shape != PrimitiveShape::Plane) {
      glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
      EXPECT_GT(glm::dot(face, centroid), 0.0f) << EnumName(shape) << ": triangle " << i / 3 << " faces the centre";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                           PrimitiveShape::Cone, PrimitiveShape::Capsule, PrimitiveShape::Plane),
                         test_support::CaseName());

TEST(PrimitiveMesh, CapsuleEndsStayRoundWhenScaledToTheirAspect) {
  for (float aspect : {1.0f, 2.0f, 4.5f}) {
    MeshData mesh = BuildPrimitive(PrimitiveShape::Capsule, aspect);
    const glm::vec3 scale(1.0f, aspect, 1.0f);  // diameter 1, height `aspect`
    // With aspect 2 the capsule is 2 tall and its cap centres sit at 0.5 and -0.5; the radius of
    // 0.5 then reaches the ends at 1 and -1. With aspect 1 both centres meet at 0 and it is a
    // ball.
    const float capCentre = aspect * 0.5f - 0.5f;
    for (const MeshVertex& v : mesh.vertices) {
      glm::vec3 p = v.position * scale;
      if (std::abs(p.y) <= capCentre + 1e-4f) continue;  // the straight middle
      glm::vec3 centre(0.0f, p.y > 0 ? capCentre : -capCentre, 0.0f);
      EXPECT_NEAR(glm::distance(p, centre), 0.5f, 1e-3f) << "aspect " << aspect;
    }
  }
}

TEST(PrimitiveMesh, CapsuleAspectIsRoundedAndClamped) {
  EXPECT_FLOAT_EQ(CapsuleAspectOf({0.5f, 1.0f, 0.5f}), 2.0f);
  // 1.02 / 0.4 is about 2.55, which rounds to 2.6 in steps of a tenth.
  EXPECT_FLOAT_EQ(CapsuleAspectOf({0.4f, 1.02f, 0.6f}), 2.6f) << "the narrower side is the diameter";
  // The plain ratio would be 0.5; it is raised to the lower limit of 1.
  EXPECT_FLOAT_EQ(CapsuleAspectOf({1.0f, 0.5f, 1.0f}), 1.0f) << "a capsule shorter than wide is a ball";
  EXPECT_FLOAT_EQ(CapsuleAspectOf({0.0f, 1.0f, 0.0f}), 20.0f) << "a scale of 0 does not divide by 0";
}

}  // namespace

#endif
