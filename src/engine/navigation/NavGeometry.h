// NavGeometry: the physics world's static solids as closed triangle meshes for a navigation bake,
// and which parts of the world changed between two sets of solids.
#pragma once

#include <vector>

#include "engine/navigation/NavMeshBackend.h"
#include "engine/physics/PhysicsWorld.h"

// Boxes exactly; spheres and capsules as polyhedra that enclose them.
NavVolume MakeNavVolume(const StaticSolid& solid);

// The bounds of every solid added, removed or changed from `before` to `after` (both sorted by
// id), old and new places both.
std::vector<NavBounds> ChangedBounds(const std::vector<StaticSolid>& before, const std::vector<StaticSolid>& after);
