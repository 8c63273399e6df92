// RecastTileBuilder: builds the Detour data of one tile of a tiled navigation mesh with Recast,
// from the solid volumes that reach into the tile (its border included).
// NOTE: internal to src/engine/navigation. It includes Recast; nothing outside this folder may.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshBackend.h"

// Where the tiles lie: tile (x, z) spans origin + [x, x + 1) × tileWorld by [z, z + 1) × tileWorld.
struct NavTileGrid {
  glm::vec3 origin{0.0f};  // lowest corner; its y is the lowest point of any volume
  float top = 0.0f;        // the highest point of any volume
  float tileWorld = 0.0f;
  int tilesX = 0, tilesZ = 0;
  bool operator==(const NavTileGrid&) const = default;

  NavBounds TileBounds(int x, int z) const;
};

// A grid that covers `volumes` in tiles of settings.tileCells cells.
NavTileGrid GridFor(const NavMeshSettings& settings, const std::vector<NavVolume>& volumes);

// Detour tile data (allocated with dtAlloc, to hand over to dtNavMesh::addTile with
// DT_TILE_FREE_DATA), or empty when nothing walkable lies in the tile.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
};
TileData BuildTile(const NavMeshSettings& settings, const NavTileGrid& grid, int x, int z,
                   const std::vector<NavVolume>& volumes);
