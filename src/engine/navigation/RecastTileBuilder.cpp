// One tile through the Recast pipeline: rasterise, filter, erode by the agent radius, split into
// regions, trace contours, build polygons and their height detail, pack for Detour.
#include "engine/navigation/RecastTileBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/common.hpp>

#include "engine/Log.h"

namespace {
// Recast's objects must be freed by Recast's own calls. Owning them this way lets BuildTile return
// from any stage without leaking the earlier ones.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, HeightfieldFree>;

// The one area and flag the mesh uses: walkable ground.
constexpr unsigned short kWalkFlag = 1;

// Rasterises a convex volume as a solid: every column it covers gets one span from its lowest to
// its highest surface. NOTE: rasterising only its triangles would leave a box hollow, and the
// ground under a crate (merged with the crate's bottom face) would be walkable floor inside it.
void RasterizeSolid(rcContext& ctx, const NavVolume& v, const rcConfig& cfg, rcHeightfield& tile,
                    std::vector<unsigned char>& areas) {
  // The columns the volume covers, counted from the padded corner of the tile and cut to its
  // field. With cells of 0.25 from 0, bounds of 1.1 to 1.9 give columns 4 to 7.
  const int x0 = std::max(0, static_cast<int>(std::floor((v.bounds.min.x - cfg.bmin[0]) / cfg.cs)));
  const int z0 = std::max(0, static_cast<int>(std::floor((v.bounds.min.z - cfg.bmin[2]) / cfg.cs)));
  const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((v.bounds.max.x - cfg.bmin[0]) / cfg.cs)));
  const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((v.bounds.max.z - cfg.bmin[2]) / cfg.cs)));
  if (x0 > x1 || z0 > z1) return;
  const int w = x1 - x0 + 1, h = z1 - z0 + 1;
  // The shell's window lies on the tile's own cell lines and has the same floor and cell height,
  // so its span heights can go into the tile unchanged.
  const float bmin[3] = {cfg.bmin[0] + x0 * cfg.cs, cfg.bmin[1], cfg.bmin[2] + z0 * cfg.cs};
  const float bmax[3] = {cfg.bmin[0] + (x1 + 1) * cfg.cs, cfg.bmax[1], cfg.bmin[2] + (z1 + 1) * cfg.cs};
  Owned<rcHeightfield> shell(rcAllocHeightfield());
  if (!shell || !rcCreateHeightfield(&ctx, *shell, w, h, bmin, bmax, cfg.cs, cfg.ch)) return;

  const int triangles = static_cast<int>(v.triangles.size() / 3);
  // The buffer is shared between volumes, and the marking below writes only the walkable
  // triangles, so the values of the volume before must be wiped.
  areas.assign(static_cast<size_t>(triangles), RC_NULL_AREA);
  // Needs at least one vertex; BuildTile passes over volumes without triangles before it comes
  // here.
  const float* verts = &v.vertices.front().x;
  const int nv = static_cast<int>(v.vertices.size());
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, v.triangles.data(), triangles, areas.data());
  rcRasterizeTriangles(&ctx, verts, nv, v.triangles.data(), areas.data(), triangles, *shell, cfg.walkableClimb);
  for (int z = 0; z < h; ++z)
    for (int x = 0; x < w; ++x) {
      // Spans in a column run from low to high. A box with spans 0 to 1 and 9 to 10 becomes a
      // single span 0 to 10 with the area of the upper one, so the top surface alone decides
      // whether it can be walked on. A top that is too steep still fills its column.
      const rcSpan* span = shell->spans[x + z * w];
      if (!span) continue;
      const unsigned int bottom = span->smin;
      while (span->next) span = span->next;
      rcAddSpan(&ctx, tile, x0 + x, z0 + z, static_cast<unsigned short>(bottom), static_cast<unsigned short>(span->smax),
                static_cast<unsigned char>(span->area), cfg.walkableClimb);
    }
}

rcConfig ConfigFor(const NavMeshSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounded against the agent: headroom and radius up, climb down. With cells 0.3 high, a height
  // of 2 needs 7 cells, and a climb of 0.5 allows 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  // The small amount taken off keeps a radius that is a whole number of cells from gaining one
  // more through float error. Rebuild in the backend works out its border the same way, and the
  // two must stay equal.
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 0.5f;  // cells: contours cut the corners of solids by at most this
  cfg.minRegionArea = 8 * 8;      // cells: islands smaller than this (tops of crates) are dropped
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileCells;
  // Room for the erosion at the radius plus 3 cells to spare, so that tiles see the same solids on
  // both sides of a seam. A tile of 64 cells with a radius of 2 gets a border of 5 and a field 74
  // cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
  cfg.detailSampleDist = 6.0f * s.cellSize;
  cfg.detailSampleMaxError = s.cellHeight;
  return cfg;
}
}  // namespace

// All tiles share the full height of the grid, so there is only one layer of them.
NavBounds NavTileGrid::TileBounds(int x, int z) const {
  NavBounds b;
  b.min = origin + glm::vec3(x * tileWorld, 0.0f, z * tileWorld);
  b.max = glm::vec3(b.min.x + tileWorld, top, b.min.z + tileWorld);
  return b;
}

// The grid starts at the lowest corner of all the volumes. When an outermost solid moves, the
// origin can move with it, and Bake then sees another grid and makes a new mesh.
NavTileGrid GridFor(const NavMeshSettings& settings, const std::vector<NavVolume>& volumes) {
  NavTileGrid grid;
  grid.tileWorld = settings.tileCells * settings.cellSize;
  if (volumes.empty()) return grid;
  NavBounds all = volumes.front().bounds;
  for (const NavVolume& v : volumes) {
    all.min = glm::min(all.min, v.bounds.min);
    all.max = glm::max(all.max, v.bounds.max);
  }
  grid.origin = all.min;
  // Leaves headroom above the highest surface, so an agent can stand there inside the grid.
  grid.top = all.max.y + settings.agentHeight;
  // Rounded up to cover the far edge: 50 units in tiles of 16 make 4. A level with no width still
  // gets one tile.
  grid.tilesX = std::max(1, static_cast<int>(std::ceil((all.max.x - all.min.x) / grid.tileWorld)));
  grid.tilesZ = std::max(1, static_cast<int>(std::ceil((all.max.z - all.min.z) / grid.tileWorld)));
  return grid;
}

// Returns empty data both when nothing here is walkable and when a stage fails, and the caller
// leaves the place empty in either case. On success the caller owns the data.
TileData BuildTile(const NavMeshSettings& settings, const NavTileGrid& grid, int x, int z,
                   const std::vector<NavVolume>& volumes) {
  rcContext ctx(false);
  rcConfig cfg = ConfigFor(settings);
  const NavBounds tile = grid.TileBounds(x, z);
  const float border = cfg.borderSize * cfg.cs;
  cfg.bmin[0] = tile.min.x - border;
  cfg.bmin[1] = tile.min.y;
  cfg.bmin[2] = tile.min.z - border;
  cfg.bmax[0] = tile.max.x + border;
  cfg.bmax[1] = tile.max.y;
  cfg.bmax[2] = tile.max.z + border;
  // The padded box, not the tile's own: a wall just outside still has to push the walkable ground
  // back inside.
  const NavBounds reach{{cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]}, {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]}};

  Owned<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Log::Error("Navigation: out of memory for the heightfield of tile ({}, {})", x, z);
    return {};
  }
  bool any = false;
  std::vector<unsigned char> areas;
  for (const NavVolume& v : volumes) {
    if (!v.bounds.Overlaps(reach) || v.triangles.empty()) continue;
    RasterizeSolid(ctx, v, cfg, *solid, areas);
    any = true;
  }
  if (!any) return {};

  // This one comes first because it makes spans walkable again, such as a kerb low enough to step
  // over, while the next two only take walkable ones away. Run last, it could bring back what they
  // removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
  // The compact field holds all that is needed from here on, so the memory goes back early.
  solid.reset();
  // Takes the radius off the walkable ground, so that the mesh shows where an agent's centre may
  // be and paths can treat it as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  // The regions grow from this field, so it must be ready before them.
  if (!rcBuildDistanceField(&ctx, *chf)) return {};
  // Given the border so that the padding gets no ground of its own: the polygons stop at the
  // tile's edge and meet those of the next tile.
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

  Owned<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
  if (contours->nconts == 0) return {};
  Owned<rcPolyMesh> mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return {};
  Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return {};
  if (mesh->npolys == 0) return {};
  if (mesh->nverts >= 0xffff) {
    Log::Error("Navigation: tile ({}, {}) has {} vertices, more than a tile holds; lower tileCells", x, z, mesh->nverts);
    return {};
  }
  // NOTE: a polygon with no flag is rejected by every query filter: walkable ground gets one.
  for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  // Only borrowed: dtCreateNavMeshData copies everything into one block, so the Recast meshes may
  // be freed on return.
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  params.tileX = x;
  // Detour's second tile coordinate is our z, and the backend looks tiles up by the same pair.
  params.tileY = z;
  params.tileLayer = 0;
  // The bounds of the polygon mesh, which leave out the border. Those in cfg include it and would
  // shift the tile.
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // A box tree inside the tile, which box searches such as queryPolygons use to avoid testing each
  // polygon.
  params.buildBvTree = true;
  TileData out;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return {};
  out.polygons = mesh->npolys;
  return out;
}
