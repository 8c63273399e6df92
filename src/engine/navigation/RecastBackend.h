// RecastBackend: the navigation backend on Recast (the bake, tile by tile), Detour (the tiled
// mesh and its queries) and DetourCrowd (agents that steer round each other).
// NOTE: internal to src/engine/navigation; the rest of the engine sees only NavMeshBackend.
#pragma once

#include <memory>

#include "engine/navigation/NavMeshBackend.h"

std::unique_ptr<NavMeshBackend> MakeRecastBackend();
