// NavMeshBackend: what the navigation system asks of a navigation library (bake a tiled mesh from
// solid volumes, rebuild the tiles a change touched, move a crowd of agents on it). One backend
// per library; this header stays free of any library's types so another platform can bring its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

// How the mesh is baked. One agent size is baked in (like an engine's agent type): the mesh's
// edges stay agentRadius from walls; larger agents are kept further off by the backend.
struct NavMeshSettings {
  float cellSize = 0.2f;       // horizontal voxel size
  float cellHeight = 0.1f;     // vertical voxel size
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;    // lower overhangs are not walked under
  float agentMaxClimb = 0.4f;  // steps up to this height are walked over
  float agentMaxSlope = 45.0f; // degrees
  int tileCells = 48;          // a tile's side in cells (9.6 units at the default cell size)
  bool operator==(const NavMeshSettings&) const = default;
};

struct NavBounds {
  glm::vec3 min{0.0f}, max{0.0f};
  bool Overlaps(const NavBounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

// One solid as a closed triangle mesh; triangles wind so that (b - a) × (c - a) points outward.
struct NavVolume {
  uint32_t id = 0;
  NavBounds bounds;
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;  // three indices per triangle
};

// What one bake or rebuild did.
struct NavBuildReport {
  bool full = false;   // every tile was built (a first bake, or a change beyond the grid)
  int tiles = 0;       // tiles built
  int polygons = 0;    // polygons in the whole mesh afterwards
};

struct NavAgentParams {
  float radius = 0.4f;
  float height = 1.8f;
  float speed = 3.5f;         // units per second
  float acceleration = 8.0f;  // units per second²; also how hard it brakes
  float stoppingDistance = 0.0f;
  bool operator==(const NavAgentParams&) const = default;
};

enum class NavPathStatus : uint8_t {
  None,      // no destination
  Pending,   // the path is being searched
  Complete,  // leads to the destination
  Partial,   // the destination cannot be reached: leads to the nearest reachable point
  Arrived,   // stopped within stoppingDistance of the destination
};

struct NavAgentState {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  bool onMesh = false;
  NavPathStatus path = NavPathStatus::None;
  // Along the path's next corners to its end (a lower bound while the end is more than a few
  // corners away); 0 with no path.
  float remainingDistance = 0.0f;
};

// A path between two points, as its corner points.
struct NavPath {
  bool found = false;     // both ends lie near the mesh
  bool complete = false;  // the end is reached (not only the nearest reachable point)
  std::vector<glm::vec3> corners;
  float Length() const;
};

class NavMeshBackend {
 public:
  using AgentId = uint32_t;

  virtual ~NavMeshBackend() = default;

  // Builds every tile from `volumes` (the grid covers their bounds). Agents stay, placed anew.
  virtual NavBuildReport Bake(const NavMeshSettings& settings, const std::vector<NavVolume>& volumes) = 0;
  // Rebuilds the tiles that `changed` touch from `volumes` (all of them, as they are now); bakes
  // everything when a change lies beyond the grid or touches most of it.
  virtual NavBuildReport Rebuild(const std::vector<NavVolume>& volumes, const std::vector<NavBounds>& changed) = 0;
  virtual bool hasMesh() const = 0;

  // The nearest point of the mesh within `halfExtents` of `point`.
  virtual std::optional<glm::vec3> NearestPoint(glm::vec3 point, glm::vec3 halfExtents) const = 0;
  virtual NavPath FindPath(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents) const = 0;

  // Agents: added where they stand (snapped to the mesh once there is one).
  virtual AgentId AddAgent(glm::vec3 position, const NavAgentParams& params) = 0;
  virtual void RemoveAgent(AgentId agent) = 0;
  virtual void SetAgentParams(AgentId agent, const NavAgentParams& params) = 0;
  // Walks the agent toward the mesh point nearest `target` and returns that point; nothing (and
  // nothing changes) when no mesh lies within `halfExtents` of it.
  virtual std::optional<glm::vec3> SetAgentTarget(AgentId agent, glm::vec3 target, glm::vec3 halfExtents) = 0;
  virtual void StopAgent(AgentId agent) = 0;
  // Puts the agent at `position` (snapped to the mesh); it keeps its destination.
  virtual void WarpAgent(AgentId agent, glm::vec3 position) = 0;
  // Searches again the paths of agents still walking (after a rebuild opened or closed a way).
  virtual void ReplanAgents() = 0;
  virtual void Step(float dt) = 0;
  virtual NavAgentState AgentState(AgentId agent) const = 0;
};

// The backend of this build (Recast/Detour with DetourCrowd on the desktop).
std::unique_ptr<NavMeshBackend> MakeDefaultNavMeshBackend();
