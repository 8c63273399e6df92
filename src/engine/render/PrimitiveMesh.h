// PrimitiveMesh: the triangles of the model primitives (see Model.h for their unit sizes), as
// plain vertex lists the renderer uploads once. Low-poly on purpose: flat caps, smooth sides.
// Triangles wind with cross(b - a, c - a) along the outward normal.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/graphics/Model.h"

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // three per triangle
};

// Segments around the Y axis of the round shapes.
inline constexpr int kPrimitiveSegments = 16;

// A primitive filling the unit cube. `capsuleAspect` is the capsule's height over its diameter
// (clamped to at least 1): its ends are half-spheres in the scaled shape, not squashed ones.
MeshData BuildPrimitive(PrimitiveShape shape, float capsuleAspect = 2.0f);

// The capsule aspect the renderer keys its capsule meshes by: height over diameter, rounded
// to a tenth and clamped to [1, 20], so parts of nearly equal proportions share one mesh.
float CapsuleAspectOf(glm::vec3 scale);
