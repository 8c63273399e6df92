// The Recast/Detour backend: a tiled dtNavMesh rebuilt per tile, a dtNavMeshQuery for queries and
// a dtCrowd for the agents. Agents are kept in our own records too, so that the crowd can be made
// anew (more room, a larger agent, a new grid) without losing anyone's place or destination.
#include "engine/navigation/RecastBackend.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include "engine/Log.h"
#include "engine/navigation/RecastTileBuilder.h"

namespace {
// Caps the search nodes one query may open. A findPath that runs out of them still succeeds, with
// the best path so far, so FindPath must compare the last polygon with the goal.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr float kArrivalSlack = 0.02f;  // how close to the stopping distance counts as there
constexpr float kMinBrakeSpeed = 0.05f; // keeps an agent creeping to its stop instead of stalling
constexpr float kPartialEndReach = 0.1f; // this near the end of a partial path, it has got there

// Detour objects come from Detour's own allocators and must go back through its matching free
// calls. One overload per type lets a single deleter serve all three owners.
struct MeshFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using Owned = std::unique_ptr<T, MeshFree>;

// Detour takes points as three floats in a row, and this hands over the vector's own storage. The
// pointer is good only while the vector lives.
const float* F(const glm::vec3& v) { return &v.x; }
glm::vec3 V(const float* f) { return {f[0], f[1], f[2]}; }

// The smallest number of bits that can count v things: 70 gives 7, since 64 is too few and 128 is
// enough, and 1 gives 0.
int Log2Ceil(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

// Three Detour objects stand on each other: the query and the crowd both point into the mesh, so
// they are made after it and dropped before it. The records in agents_ outlive them all. Bake
// makes or refills the mesh, RemakeCrowd puts the recorded agents into a new crowd, and Step runs
// the crowd and copies positions back into the records. A destination is kept as it was asked for,
// so Request can snap it again to whatever the mesh has become.
class RecastBackend final : public NavMeshBackend {
 public:
  // The crowd and the query hold plain pointers to the mesh, so they go first.
  ~RecastBackend() override {
    crowd_.reset();
    query_.reset();
    mesh_.reset();
  }

  NavBuildReport Bake(const NavMeshSettings& settings, const std::vector<NavVolume>& volumes) override;
  NavBuildReport Rebuild(const std::vector<NavVolume>& volumes, const std::vector<NavBounds>& changed) override;
  bool hasMesh() const override { return mesh_ != nullptr; }

  std::optional<glm::vec3> NearestPoint(glm::vec3 point, glm::vec3 halfExtents) const override;
  NavPath FindPath(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents) const override;

  AgentId AddAgent(glm::vec3 position, const NavAgentParams& params) override;
  void RemoveAgent(AgentId agent) override;
  void SetAgentParams(AgentId agent, const NavAgentParams& params) override;
  std::optional<glm::vec3> SetAgentTarget(AgentId agent, glm::vec3 target, glm::vec3 halfExtents) override;
  void StopAgent(AgentId agent) override;
  void WarpAgent(AgentId agent, glm::vec3 position) override;
  void ReplanAgents() override;
  void Step(float dt) override;
  NavAgentState AgentState(AgentId agent) const override;

 private:
  // What is known of an agent apart from the crowd. RemakeCrowd needs nothing else to put it back,
  // though its velocity is lost on the way.
  struct Agent {
    NavAgentParams params;
    int index = -1;  // in the crowd; -1 while there is no crowd
    glm::vec3 position{0.0f};
    bool hasTarget = false;
    bool arrived = false;
    glm::vec3 requested{0.0f};  // as asked, before snapping to the mesh
    glm::vec3 halfExtents{0.0f};
    // At the end of a partial path: searched once more from there, then it waits (stopped, so
    // that the crowd's periodic replans do not shuffle it) until a rebuild opens a way.
    bool waiting = false;
    bool searchedFromEnd = false;
    glm::vec3 endSearchedFrom{0.0f};
  };

  dtPolyRef Nearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const;
  void BuildTileAt(int x, int z, const std::vector<NavVolume>& volumes, NavBuildReport& report);
  int CountPolygons() const;
  dtCrowdAgentParams CrowdParams(const NavAgentParams& p) const;
  void RemakeCrowd();
  void Request(Agent& agent);
  const dtCrowdAgent* CrowdAgent(const Agent& agent) const {
    return crowd_ && agent.index >= 0 ? crowd_->getAgent(agent.index) : nullptr;
  }
  static float Remaining(const dtCrowdAgent& a);
  void KeepOffWalls(Agent& agent, dtCrowdAgent& a);
  void Halt(Agent& agent, dtCrowdAgent& a);

  // The settings of the last bake. Rebuild works with these, so that new tiles match the ones
  // beside them.
  NavMeshSettings settings_;
  NavTileGrid grid_;
  Owned<dtNavMesh> mesh_;
  Owned<dtNavMeshQuery> query_;
  Owned<dtCrowd> crowd_;
  // Left at Detour's defaults, which accept a polygon only if it carries at least one flag. The
  // tile builder sets one on walkable ground for this reason.
  dtQueryFilter filter_;
  // Doubles when the agents outgrow it, and is not lowered again when they leave.
  int crowdCapacity_ = 64;
  // The largest radius the present crowd was made for. An agent larger than this forces a new
  // crowd.
  float crowdRadius_ = 0.0f;
  // A map keeps its elements in place, so a reference to one agent stays good while others are
  // added, and across RemakeCrowd.
  std::map<AgentId, Agent> agents_;
  AgentId nextId_ = 1;
};

// ---- the mesh --------------------------------------------------------------------------------

NavBuildReport RecastBackend::Bake(const NavMeshSettings& settings, const std::vector<NavVolume>& volumes) {
  // With an unchanged grid and settings the mesh, the query and the crowd are kept and each tile
  // is replaced in place, so agents keep their velocity. Otherwise all three are made anew and the
  // agents join the new crowd at the end.
  NavBuildReport report;
  report.full = true;
  const NavTileGrid grid = GridFor(settings, volumes);
  const bool sameMesh = mesh_ && grid == grid_ && settings == settings_;
  settings_ = settings;
  grid_ = grid;
  if (!sameMesh) {
    // Users before the mesh, as in the destructor. The agents' records still hold indices into the
    // old crowd, but these are read only while crowd_ is set, and RemakeCrowd clears them.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    if (grid.tilesX == 0) return report;  // nothing solid at all: no mesh
    const unsigned tiles = static_cast<unsigned>(grid.tilesX * grid.tilesZ);
    // Detour packs salt, tile and polygon numbers into one 32-bit reference and wants at least 10
    // bits of salt, which leaves 22 for the other two. A grid of 10 by 7 is 70 tiles: 7 bits, so
    // 128 tile slots and 15 bits, or 32768 polygons, for each tile.
    const int tileBits = std::min(Log2Ceil(tiles), 14);
    dtNavMeshParams params{};
    dtVcopy(params.orig, F(grid.origin));
    params.tileWidth = params.tileHeight = grid.tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    // Built in locals and moved into the members only when both are ready, so a failed setup
    // leaves no half-made mesh behind and hasMesh stays false.
    Owned<dtNavMesh> mesh(dtAllocNavMesh());
    Owned<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    if (!mesh || !query || dtStatusFailed(mesh->init(&params)) || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
      Log::Error("Navigation: could not set up a mesh of {} × {} tiles", grid.tilesX, grid.tilesZ);
      return report;
    }
    mesh_ = std::move(mesh);
    query_ = std::move(query);
  }
  for (int z = 0; z < grid.tilesZ; ++z)
    for (int x = 0; x < grid.tilesX; ++x) BuildTileAt(x, z, volumes, report);
  report.polygons = CountPolygons();
  // Comes after the tiles, because adding an agent to a crowd looks for the polygon under it.
  if (!sameMesh) RemakeCrowd();
  return report;
}

NavBuildReport RecastBackend::Rebuild(const std::vector<NavVolume>& volumes, const std::vector<NavBounds>& changed) {
  // Without a mesh there are no tiles to replace, so this becomes a full bake with the settings
  // last given.
  if (!mesh_) return Bake(settings_, volumes);
  // A tile is built from what reaches into its border: a change that near touches it.
  const float border = (std::ceil(settings_.agentRadius / settings_.cellSize - 1e-4f) + 3.0f) * settings_.cellSize;
  // GridFor puts the top one agent height above the highest solid. Taking it off again gives the
  // highest surface the grid was measured for.
  const float lowest = grid_.origin.y, highest = grid_.top - settings_.agentHeight;
  const glm::vec3 gridMax(grid_.origin.x + grid_.tilesX * grid_.tileWorld, highest,
                          grid_.origin.z + grid_.tilesZ * grid_.tileWorld);
  std::set<std::pair<int, int>> dirty;
  for (const NavBounds& b : changed) {
    // Heights count as well as the sides: a crate raised above the former highest solid would lack
    // headroom in the old grid. The bake measures the grid again from the volumes.
    if (b.min.x < grid_.origin.x || b.min.z < grid_.origin.z || b.max.x > gridMax.x || b.max.z > gridMax.z ||
        b.min.y < lowest || b.max.y > highest)
      return Bake(settings_, volumes);  // beyond the grid: the grid grows
    // Clamped because the border may reach past the outer tiles, and because a bound exactly on
    // the far edge would give one tile too many: with 4 tiles of 16 units, 64 / 16 is 4 and
    // becomes 3.
    auto tile = [&](float v, float origin, int count) {
      return std::clamp(static_cast<int>(std::floor((v - origin) / grid_.tileWorld)), 0, count - 1);
    };
    // With tiles of 16 units from 0 and a border of 1.25, a change from 14 to 15 covers 12.75 to
    // 16.25 and so dirties tiles 0 and 1, though the solid itself lies wholly in tile 0.
    const int x0 = tile(b.min.x - border, grid_.origin.x, grid_.tilesX), x1 = tile(b.max.x + border, grid_.origin.x, grid_.tilesX);
    const int z0 = tile(b.min.z - border, grid_.origin.z, grid_.tilesZ), z1 = tile(b.max.z + border, grid_.origin.z, grid_.tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) dirty.insert({x, z});
  }
  // Past half the tiles a full bake is made instead: of 10 tiles, 5 are rebuilt singly but 6 bring
  // a bake. A grid of one tile is therefore baked whole at each change.
  if (dirty.size() * 2 > static_cast<size_t>(grid_.tilesX * grid_.tilesZ)) return Bake(settings_, volumes);
  NavBuildReport report;
  for (auto [x, z] : dirty) BuildTileAt(x, z, volumes, report);
  report.polygons = CountPolygons();
  return report;
}

void RecastBackend::BuildTileAt(int x, int z, const std::vector<NavVolume>& volumes, NavBuildReport& report) {
  // The old tile must go first, since addTile refuses a place that is taken. Removing it also
  // makes old references to its polygons invalid, which is how the crowd notices that a path has
  // gone stale.
  if (dtTileRef old = mesh_->getTileRefAt(x, z, 0)) mesh_->removeTile(old, nullptr, nullptr);
  TileData tile = BuildTile(settings_, grid_, x, z, volumes);
  ++report.tiles;
  // Nothing walkable here, or the build failed: the place stays empty. The tile was counted in the
  // report all the same.
  if (!tile.data) return;
  // With DT_TILE_FREE_DATA the mesh owns the data once the call succeeds, and frees it when the
  // tile is removed. On failure it is still ours to free.
  if (dtStatusFailed(mesh_->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(tile.data);
    Log::Error("Navigation: tile ({}, {}) could not join the mesh", x, z);
  }
}

// Goes through the tile slots, of which there are more than tiles in the grid; an unused slot has
// no header. Needs a mesh.
int RecastBackend::CountPolygons() const {
  int count = 0;
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

// Returns the polygon and writes the nearest point on it to onMesh. A result of 0 means no mesh or
// nothing in reach, and then onMesh is left unwritten.
dtPolyRef RecastBackend::Nearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const {
  if (!query_) return 0;
  // NOTE: not findNearestPoly, which prefers any polygon straight above or below the point: a
  // point on the ground inside a crate would go onto the crate's top. Plain distance, within
  // the box, instead.
  constexpr int kMaxPolys = 256;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  query_->queryPolygons(F(point), F(halfExtents), &filter_, polys, &count, kMaxPolys);
  dtPolyRef best = 0;
  float bestDistance = 0.0f;
  for (int i = 0; i < count; ++i) {
    float closest[3];
    if (dtStatusFailed(query_->closestPointOnPoly(polys[i], F(point), closest, nullptr))) continue;
    // queryPolygons picks by bounding boxes, so a sloping polygon can qualify while its closest
    // point is too high or too low. With a half height of 1, a crate top 1.5 above the point is
    // passed over, and ground 2 units to the side at the same height wins.
    if (std::abs(closest[1] - point.y) > halfExtents.y) continue;
    const float distance = dtVdistSqr(closest, F(point));
    // Squared distances are enough to compare by, and on a tie the polygon found first stays.
    if (best && distance >= bestDistance) continue;
    best = polys[i];
    bestDistance = distance;
    onMesh = V(closest);
  }
  return best;
}

std::optional<glm::vec3> RecastBackend::NearestPoint(glm::vec3 point, glm::vec3 halfExtents) const {
  glm::vec3 onMesh;
  if (!Nearest(point, halfExtents, onMesh)) return std::nullopt;
  return onMesh;
}

// Works in two stages: findPath gives the chain of polygons from start to end, then
// findStraightPath pulls a line tight through them and gives the corners, both ends included. If
// either end has no mesh in reach, the result is returned as constructed.
NavPath RecastBackend::FindPath(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents) const {
  NavPath out;
  glm::vec3 start, end;
  dtPolyRef startRef = Nearest(from, halfExtents, start);
  dtPolyRef endRef = Nearest(to, halfExtents, end);
  if (!startRef || !endRef) return out;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int count = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, F(start), F(end), &filter_, polys.data(), &count, kMaxPathPolys)) ||
      count == 0)
    return out;
  out.found = true;
  // Detour reports success even when the goal cannot be reached, or the search or the buffer ran
  // out. The chain then ends at some other polygon.
  out.complete = polys[static_cast<size_t>(count - 1)] == endRef;
  if (!out.complete) {
    float closest[3];
    // A partial path ends at the point of its last polygon nearest to the goal, so the corners do
    // not aim at a place outside the chain.
    query_->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], F(end), closest, nullptr);
    end = V(closest);
  }
  std::vector<float> corners(kMaxCorners * 3);
  int cornerCount = 0;
  query_->findStraightPath(F(start), F(end), polys.data(), count, corners.data(), nullptr, nullptr, &cornerCount, kMaxCorners);
  for (int i = 0; i < cornerCount; ++i) out.corners.push_back(V(&corners[static_cast<size_t>(i) * 3]));
  return out;
}

// ---- the agents ------------------------------------------------------------------------------

dtCrowdAgentParams RecastBackend::CrowdParams(const NavAgentParams& p) const {
  dtCrowdAgentParams c{};
  c.radius = p.radius;
  c.height = p.height;
  c.maxAcceleration = p.acceleration;
  c.maxSpeed = p.speed;
  // Both ranges grow with the agent: a radius of 0.5 looks for neighbours and walls within 6 units
  // and shortens its path up to 15 units ahead.
  c.collisionQueryRange = p.radius * 12.0f;
  c.pathOptimizationRange = p.radius * 30.0f;
  // The full set of flags. Step starts from it each frame and takes avoidance out near the end of
  // a path.
  c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Names the avoidance settings in slot 0, the slot RemakeCrowd fills.
  c.obstacleAvoidanceType = 0;
  c.separationWeight = 2.0f;
  c.queryFilterType = 0;
  return c;
}

// A crowd's capacity and largest radius are fixed when it is made, so either one growing means a
// new crowd.
void RecastBackend::RemakeCrowd() {
  crowd_.reset();
  // Done before anything can fail: on an early return no agent is left with an index into the
  // crowd just freed.
  for (auto& [id, agent] : agents_) agent.index = -1;
  if (!mesh_) return;
  while (static_cast<int>(agents_.size()) > crowdCapacity_) crowdCapacity_ *= 2;
  crowdRadius_ = settings_.agentRadius;
  // The crowd sizes its neighbour grid and the box in which it places agents from this radius, so
  // it must cover the largest agent.
  for (const auto& [id, agent] : agents_) crowdRadius_ = std::max(crowdRadius_, agent.params.radius);
  Owned<dtCrowd> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(crowdCapacity_, crowdRadius_, mesh_.get())) {
    Log::Error("Navigation: could not set up a crowd of {} agents", crowdCapacity_);
    return;
  }
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  crowd_ = std::move(crowd);
  for (auto& [id, agent] : agents_) {
    dtCrowdAgentParams params = CrowdParams(agent.params);
    agent.index = crowd_->addAgent(F(agent.position), &params);
    // Arrived agents get no request, or they would set off again. One that was waiting does get
    // one, as Request clears that flag.
    if (agent.hasTarget && !agent.arrived) Request(agent);
  }
}

// Snaps the wish as it was asked, not the point found last time, so a rebuilt mesh can bring the
// agent nearer to it. If no mesh is in reach, the crowd's present target stays untouched.
void RecastBackend::Request(Agent& agent) {
  agent.waiting = false;
  glm::vec3 target;
  dtPolyRef ref = Nearest(agent.requested, agent.halfExtents, target);
  if (!ref || !crowd_ || agent.index < 0) return;
  crowd_->requestMoveTarget(agent.index, ref, F(target));
}

// The record is stored first, so that RemakeCrowd adds the new agent together with the others.
// Without a mesh the agent exists only as a record until a bake makes a crowd.
NavMeshBackend::AgentId RecastBackend::AddAgent(glm::vec3 position, const NavAgentParams& params) {
  const AgentId id = nextId_++;
  Agent& agent = agents_[id];
  agent.params = params;
  agent.position = position;
  if (!mesh_) return id;
  if (!crowd_ || static_cast<int>(agents_.size()) > crowdCapacity_ || params.radius > crowdRadius_) {
    // This has already added the new agent, so going on to addAgent would put it in twice.
    RemakeCrowd();
    return id;
  }
  dtCrowdAgentParams crowdParams = CrowdParams(params);
  agent.index = crowd_->addAgent(F(position), &crowdParams);
  if (agent.index < 0) RemakeCrowd();
  return id;
}

void RecastBackend::RemoveAgent(AgentId id) {
  auto it = agents_.find(id);
  if (it == agents_.end()) return;
  if (crowd_ && it->second.index >= 0) crowd_->removeAgent(it->second.index);
  agents_.erase(it);
}

void RecastBackend::SetAgentParams(AgentId id, const NavAgentParams& params) {
  auto it = agents_.find(id);
  if (it == agents_.end()) return;
  Agent& agent = it->second;
  agent.params = params;
  if (!crowd_ || agent.index < 0) return;
  // The new radius is already in the record, where RemakeCrowd finds it. A smaller radius needs no
  // new crowd.
  if (params.radius > crowdRadius_) {
    RemakeCrowd();
    return;
  }
  dtCrowdAgentParams crowdParams = CrowdParams(params);
  crowd_->updateAgentParameters(agent.index, &crowdParams);
}

std::optional<glm::vec3> RecastBackend::SetAgentTarget(AgentId id, glm::vec3 target, glm::vec3 halfExtents) {
  auto it = agents_.find(id);
  if (it == agents_.end()) return std::nullopt;
  glm::vec3 onMesh;
  // Checked before the record is touched: a destination out of reach is refused and the agent
  // keeps the one it had.
  if (!Nearest(target, halfExtents, onMesh)) return std::nullopt;
  Agent& agent = it->second;
  agent.hasTarget = true;
  agent.arrived = false;
  agent.searchedFromEnd = false;
  agent.requested = target;
  agent.halfExtents = halfExtents;
  Request(agent);
  return onMesh;
}

// Drops the destination but not the velocity, so the agent slows down at its own acceleration,
// unlike in Halt.
void RecastBackend::StopAgent(AgentId id) {
  auto it = agents_.find(id);
  if (it == agents_.end()) return;
  Agent& agent = it->second;
  agent.hasTarget = false;
  agent.arrived = false;
  agent.waiting = false;
  if (crowd_ && agent.index >= 0) crowd_->resetMoveTarget(agent.index);
}

void RecastBackend::WarpAgent(AgentId id, glm::vec3 position) {
  auto it = agents_.find(id);
  if (it == agents_.end()) return;
  Agent& agent = it->second;
  agent.position = position;
  if (!crowd_ || agent.index < 0) return;
  // The crowd has no warp: the agent is added anew where it now stands.
  crowd_->removeAgent(agent.index);
  dtCrowdAgentParams params = CrowdParams(agent.params);
  agent.index = crowd_->addAgent(F(position), &params);
  // The crowd sets the agent down on the mesh nearby, and the record takes over that point. With
  // no mesh near, the state is invalid and the record keeps the position asked for.
  if (const dtCrowdAgent* a = CrowdAgent(agent); a && a->state != DT_CROWDAGENT_STATE_INVALID) agent.position = V(a->npos);
  // The agent just added has no target in the crowd, so a walk under way must be asked for again.
  if (agent.hasTarget && !agent.arrived) Request(agent);
}

void RecastBackend::ReplanAgents() {
  for (auto& [id, agent] : agents_) {
    if (!agent.hasTarget || agent.arrived) continue;
    // The mesh has changed, so an agent at the end of a partial path may search from there once
    // more.
    agent.searchedFromEnd = false;
    Request(agent);
  }
}

// The crowd knows only the next few corners. If the last of them is not the end of the path, the
// rest is taken as a straight line to the target, which can be too short but not too long. From
// (0,0,0) over corners (3,0,0) and (3,0,4) to a target at (3,0,10) it is 3 + 4 + 6 = 13.
float RecastBackend::Remaining(const dtCrowdAgent& a) {
  float distance = 0.0f;
  glm::vec3 at = V(a.npos);
  for (int i = 0; i < a.ncorners; ++i) {
    glm::vec3 corner = V(&a.cornerVerts[i * 3]);
    distance += glm::distance(at, corner);
    at = corner;
  }
  if (a.ncorners == 0 || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
    distance += glm::distance(at, V(a.targetPos));
  return distance;
}

// The mesh keeps the baked radius off walls; a larger agent is pushed off by the difference.
void RecastBackend::KeepOffWalls(Agent& agent, dtCrowdAgent& a) {
  // With a radius of 0.8 on a mesh baked for 0.5, extra is 0.3. An agent 0.1 from the mesh's edge
  // is then moved 0.2 inwards.
  const float extra = agent.params.radius - settings_.agentRadius;
  if (extra <= 0.01f || a.state != DT_CROWDAGENT_STATE_WALKING) return;
  dtPolyRef ref = a.corridor.getFirstPoly();
  if (!ref) return;
  float distance = 0.0f, hit[3], normal[3];
  if (dtStatusFailed(query_->findDistanceToWall(ref, a.npos, extra, &filter_, &distance, hit, normal)) || distance >= extra)
    return;
  glm::vec3 away(normal[0], 0.0f, normal[2]);
  // A normal with no sideways part gives no direction to push in, and normalising it would divide
  // by almost zero.
  if (glm::length(away) < 1e-4f) return;
  glm::vec3 wanted = V(a.npos) + glm::normalize(away) * (extra - distance);
  // The corridor slides along the mesh towards the wanted point, so the push cannot carry the
  // agent off it. The result is copied back because the crowd keeps the position in both places.
  if (a.corridor.movePosition(F(wanted), query_.get(), &filter_)) dtVcopy(a.npos, a.corridor.getPos());
}

// Speeds and flags are set first, from the corners the last update left, then the crowd moves,
// then positions and arrivals are read. Arrival is decided here alone.
void RecastBackend::Step(float dt) {
  if (!crowd_ || dt <= 0.0f) return;
  for (auto& [id, agent] : agents_) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent.index);
    if (!a || !a->active) continue;
    // Taken from the parameters afresh each step, so braking ends by itself when the path changes
    // and its end is out of sight again.
    float speed = agent.params.speed;
    unsigned char flags = CrowdParams(agent.params).updateFlags;
    const bool endInSight = agent.hasTarget && a->targetState == DT_CROWDAGENT_TARGET_VALID && a->ncorners > 0 &&
                            (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (endInSight) {
      const float remaining = Remaining(*a);
      // Brake so as to stop at the stopping distance, as hard as the acceleration allows.
      if (!a->partial) {
        const float left = std::max(0.0f, remaining - agent.params.stoppingDistance);
        // From v squared = 2 × acceleration × distance: with acceleration 8 and 1 unit left the
        // limit is 4 per second, so a speed of 3.5 holds until about 0.77 is left. The floor
        // matters because the root reaches 0 only at the stop itself.
        speed = std::min(speed, std::max(std::sqrt(2.0f * agent.params.acceleration * left), kMinBrakeSpeed));
      }
      // NOTE: avoidance keeps an agent a radius off the mesh's edges, and an end on an edge (the
      // nearest point to a goal inside a solid) would never be reached: the last stretch is walked
      // straight, the mesh still holding the agent.
      if (remaining < std::max(1.0f, 3.0f * agent.params.radius)) flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    a->params.maxSpeed = speed;
    a->params.updateFlags = flags;
  }
  crowd_->update(dt, nullptr);
  for (auto& [id, agent] : agents_) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent.index);
    if (!a || !a->active) continue;
    KeepOffWalls(agent, *a);
    // An agent off the mesh keeps its last recorded position.
    if (a->state != DT_CROWDAGENT_STATE_INVALID) agent.position = V(a->npos);
    const bool pathEnds = a->targetState == DT_CROWDAGENT_TARGET_VALID && !a->partial && a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!agent.hasTarget || agent.arrived || agent.waiting) continue;
    // The path's end must be in sight: while it is not, Remaining is only an estimate, and a
    // target just behind a wall would seem reached.
    if (pathEnds && Remaining(*a) <= agent.params.stoppingDistance + kArrivalSlack) {
      agent.arrived = true;
      Halt(agent, *a);
      continue;
    }
    const bool partialEnds = a->targetState == DT_CROWDAGENT_TARGET_VALID && a->partial && a->ncorners > 0 &&
                             (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (partialEnds && Remaining(*a) <= kPartialEndReach) {
      // A long path may have been cut short: search once more from here before waiting.
      if (!agent.searchedFromEnd || glm::distance(agent.position, agent.endSearchedFrom) > kPartialEndReach * 4.0f) {
        // Remembers where this search began. If the new path ends within 0.4 units of that place,
        // nothing was gained and the agent waits; if it led further, it may search again at the
        // new end.
        agent.searchedFromEnd = true;
        agent.endSearchedFrom = agent.position;
        Request(agent);
      } else {
        agent.waiting = true;
        Halt(agent, *a);
      }
    }
  }
}

// Clears the velocities too, as the crowd would otherwise let the agent glide on past its place.
// The record keeps hasTarget, so the state can still be told as arrived or waiting.
void RecastBackend::Halt(Agent& agent, dtCrowdAgent& a) {
  crowd_->resetMoveTarget(agent.index);
  dtVset(a.vel, 0, 0, 0);
  dtVset(a.dvel, 0, 0, 0);
  dtVset(a.nvel, 0, 0, 0);
}

NavAgentState RecastBackend::AgentState(AgentId id) const {
  NavAgentState state;
  auto it = agents_.find(id);
  if (it == agents_.end()) return state;
  const Agent& agent = it->second;
  state.position = agent.position;
  const dtCrowdAgent* a = CrowdAgent(agent);
  // No place in a crowd yet: a destination counts as pending until there is one. An unknown id
  // gets the state as constructed.
  if (!a || !a->active) {
    state.path = agent.hasTarget ? NavPathStatus::Pending : NavPathStatus::None;
    return state;
  }
  state.onMesh = a->state != DT_CROWDAGENT_STATE_INVALID;
  state.velocity = V(a->vel);
  if (!agent.hasTarget) return state;
  // Arrived and waiting are answered from the record, since Halt has reset the crowd's target and
  // its state says nothing of them any more.
  if (agent.arrived) {
    state.path = NavPathStatus::Arrived;
    return state;
  }
  if (agent.waiting) {
    state.path = NavPathStatus::Partial;
    return state;
  }
  switch (a->targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
      state.path = a->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
      break;
    case DT_CROWDAGENT_TARGET_FAILED:
      state.path = NavPathStatus::Partial;
      break;
    // The crowd is still searching, or has no target for this agent.
    default:
      state.path = NavPathStatus::Pending;
      break;
  }
  state.remainingDistance = Remaining(*a);
  return state;
}
}  // namespace

std::unique_ptr<NavMeshBackend> MakeRecastBackend() { return std::make_unique<RecastBackend>(); }

// Decides which backend a NavigationSystem starts with; UseBackend can replace it.
std::unique_ptr<NavMeshBackend> MakeDefaultNavMeshBackend() { return MakeRecastBackend(); }

float NavPath::Length() const {
  // Starting at 1 makes a path with no corner or a single one 0 long.
  float length = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}
