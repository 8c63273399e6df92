// The navigation backend's C++ side: packs the solids, points and agent parameters for the
// JavaScript side (BrowserNavMesh.js) and unpacks what comes back. A backend is one "world"
// handle there; 0 means the navigation module is missing.
#include "engine/browser/BrowserNavMeshBackend.h"

#include <array>
#include <vector>

#include <emscripten/emscripten.h>
#include <glm/geometric.hpp>

#include "engine/Log.h"

namespace {

// Carries navigation calls from C++ into JavaScript and copies the answers back. The EM_JS
// functions receive addresses in wasm memory and turn them into indices of HEAPF32 or HEAP32 by
// shifting right by 2, since each element has four bytes. The class packs its arguments into flat
// float and int arrays, calls one of these functions with its world handle, and rebuilds C++
// values from what was written to its output buffers. The order of the numbers in each array is an
// agreement between the two halves, so a change on one side needs the same change on the other. A
// mesh is built through Bake or Rebuild, which share one packing routine.
constexpr int kMaxCorners = 256;  // as the JavaScript side's straight paths

// clang-format off
EM_JS(int, ff_nav_available, (), { return FrostfireNavigation.available() ? 1 : 0; });
EM_JS(int, ff_nav_create, (), { return FrostfireNavigation.create(); });
EM_JS(void, ff_nav_destroy, (int world), { FrostfireNavigation.destroy(world); });

// Volumes as two arrays: per volume, floats: min xyz, max xyz, the vertices' xyz; ints: vertex
// count, index count, the indices. The report goes to report[0..2] (full, tiles, polygons).
EM_JS(void, ff_nav_build, (int world, int rebuild, const float* settings, const float* floats, int floatCount,
                           const int* ints, int intCount, const float* changed, int changedCount, int* report), {
  const f = HEAPF32.subarray(floats >> 2, (floats >> 2) + floatCount);
  const n = HEAP32.subarray(ints >> 2, (ints >> 2) + intCount);
  const volumes = [];
  for (let fi = 0, ni = 0; ni < n.length;) {
    // Two cursors walk the arrays: fi over the floats, ni over the ints. A volume with 8 vertices
    // and 36 indices takes 6 + 24 = 30 floats and 2 + 36 = 38 ints, and the next volume starts
    // right after. The loop is driven by the ints because each volume has at least its two counts
    // there.
    const vertexCount = n[ni], indexCount = n[ni + 1];
    ni += 2;
    // slice copies the numbers out of wasm memory, whereas f and n are only views of it. The
    // volumes therefore stay valid after the C++ vectors are freed.
    volumes.push({ min: [f[fi], f[fi + 1], f[fi + 2]], max: [f[fi + 3], f[fi + 4], f[fi + 5]],
                   vertices: f.slice(fi + 6, fi + 6 + vertexCount * 3), triangles: n.slice(ni, ni + indexCount) });
    fi += 6 + vertexCount * 3;
    ni += indexCount;
  }
  let r;
  if (rebuild) {
    // changedCount is a number of boxes, six floats each, unlike floatCount and intCount, which
    // count single elements.
    const c = HEAPF32.subarray(changed >> 2, (changed >> 2) + changedCount * 6);
    const bounds = [];
    for (let i = 0; i < changedCount; ++i)
      bounds.push({ min: [c[i * 6], c[i * 6 + 1], c[i * 6 + 2]], max: [c[i * 6 + 3], c[i * 6 + 4], c[i * 6 + 5]] });
    // The settings are not passed on here; only a bake hands them over.
    r = FrostfireNavigation.rebuild(world, volumes, bounds);
  } else {
    // The seven values come in the order of the settings array in Build.
    const s = HEAPF32.subarray(settings >> 2, (settings >> 2) + 7);
    r = FrostfireNavigation.bake(world, { cellSize: s[0], cellHeight: s[1], agentRadius: s[2], agentHeight: s[3],
                                          agentMaxClimb: s[4], agentMaxSlope: s[5], tileCells: s[6] }, volumes);
  }
  HEAP32[report >> 2] = r.full ? 1 : 0;
  HEAP32[(report >> 2) + 1] = r.tiles;
  HEAP32[(report >> 2) + 2] = r.polygons;
});

// Turns the JavaScript answer into the 1 or 0 that C++ tests.
EM_JS(int, ff_nav_has_mesh, (int world), { return FrostfireNavigation.hasMesh(world) ? 1 : 0; });

// Points cross as three floats; a point found comes back in out[0..2].
EM_JS(int, ff_nav_nearest, (int world, const float* point, const float* half, float* out), {
  const p = HEAPF32.subarray(point >> 2, (point >> 2) + 3), h = HEAPF32.subarray(half >> 2, (half >> 2) + 3);
  const at = FrostfireNavigation.nearest(world, Array.from(p), Array.from(h));
  if (!at) return 0;
  HEAPF32.set(at, out >> 2);
  return 1;
});

// flags[0] found, flags[1] complete; the corners' xyz in corners; returns how many.
EM_JS(int, ff_nav_find_path, (int world, const float* from, const float* to, const float* half, int* flags,
                              float* corners, int maxCorners), {
  const v = (p) => Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3));
  const path = FrostfireNavigation.findPath(world, v(from), v(to), v(half));
  HEAP32[flags >> 2] = path.found ? 1 : 0;
  HEAP32[(flags >> 2) + 1] = path.complete ? 1 : 0;
  const count = Math.min(path.corners.length, maxCorners);
  for (let i = 0; i < count; ++i) HEAPF32.set(path.corners[i], (corners >> 2) + i * 3);
  return count;
});

// Agent parameters as five floats: radius, height, speed, acceleration, stopping distance.
EM_JS(int, ff_nav_add_agent, (int world, const float* position, const float* params), {
  const p = HEAPF32.subarray(params >> 2, (params >> 2) + 5);
  return FrostfireNavigation.addAgent(world, Array.from(HEAPF32.subarray(position >> 2, (position >> 2) + 3)),
    { radius: p[0], height: p[1], speed: p[2], acceleration: p[3], stoppingDistance: p[4] });
});
EM_JS(void, ff_nav_remove_agent, (int world, int agent), { FrostfireNavigation.removeAgent(world, agent); });
// Reads the same five floats, in the same order, as ff_nav_add_agent; both are filled by Pack.
EM_JS(void, ff_nav_set_agent_params, (int world, int agent, const float* params), {
  const p = HEAPF32.subarray(params >> 2, (params >> 2) + 5);
  FrostfireNavigation.setAgentParams(world, agent,
    { radius: p[0], height: p[1], speed: p[2], acceleration: p[3], stoppingDistance: p[4] });
});
// Returns 1 with a point in out, or 0 with out left untouched when no point comes back, so the
// caller must test the result before reading out.
EM_JS(int, ff_nav_set_agent_target, (int world, int agent, const float* target, const float* half, float* out), {
  const v = (p) => Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3));
  const at = FrostfireNavigation.setAgentTarget(world, agent, v(target), v(half));
  if (!at) return 0;
  HEAPF32.set(at, out >> 2);
  return 1;
});
EM_JS(void, ff_nav_stop_agent, (int world, int agent), { FrostfireNavigation.stopAgent(world, agent); });
EM_JS(void, ff_nav_warp_agent, (int world, int agent, const float* position), {
  FrostfireNavigation.warpAgent(world, agent, Array.from(HEAPF32.subarray(position >> 2, (position >> 2) + 3)));
});
EM_JS(void, ff_nav_replan, (int world), { FrostfireNavigation.replanAgents(world); });
EM_JS(void, ff_nav_step, (int world, float dt), { FrostfireNavigation.step(world, dt); });
// out: position xyz, velocity xyz, on mesh, path status, remaining distance.
EM_JS(void, ff_nav_agent_state, (int world, int agent, float* out), {
  HEAPF32.set(FrostfireNavigation.state(world, agent), out >> 2);
});
// clang-format on

std::array<float, 5> Pack(const NavAgentParams& p) {
  // This order is what the JavaScript reads as p[0] to p[4]. Swapping two fields would still
  // compile and would give agents wrong values.
  return {p.radius, p.height, p.speed, p.acceleration, p.stoppingDistance};
}

// Owns one world handle for its whole life. Each method checks the handle before it crosses to
// JavaScript, so without the module the calls do nothing or return default or empty results.
class BrowserNavMeshBackend final : public NavMeshBackend {
 public:
  // A zero handle is logged but does not throw, so the caller still gets a usable object.
  BrowserNavMeshBackend() : world_(ff_nav_create()) {
    if (!world_)
      Log::Error("Navigation: the page has not loaded the navigation module (recast-navigation.wasm.js); "
                 "nothing will be walked");
  }
  ~BrowserNavMeshBackend() override {
    if (world_) ff_nav_destroy(world_);
  }
  // A copy would hold the same handle, and the world would be destroyed twice.
  BrowserNavMeshBackend(const BrowserNavMeshBackend&) = delete;
  BrowserNavMeshBackend& operator=(const BrowserNavMeshBackend&) = delete;

  NavBuildReport Bake(const NavMeshSettings& settings, const std::vector<NavVolume>& volumes) override {
    // Kept as a member because Build packs the settings from there, and Rebuild receives none of
    // its own.
    settings_ = settings;
    return Build(false, volumes, {});
  }
  // Takes the volumes as well as the changed boxes; both are sent across.
  NavBuildReport Rebuild(const std::vector<NavVolume>& volumes, const std::vector<NavBounds>& changed) override {
    return Build(true, volumes, changed);
  }
  bool hasMesh() const override { return world_ && ff_nav_has_mesh(world_); }

  std::optional<glm::vec3> NearestPoint(glm::vec3 point, glm::vec3 halfExtents) const override {
    glm::vec3 out;
    // Passing &point.x relies on a glm::vec3 being three floats in a row. out starts without a
    // value and is read only after the call has returned 1.
    if (!world_ || !ff_nav_nearest(world_, &point.x, &halfExtents.x, &out.x)) return std::nullopt;
    return out;
  }

  NavPath FindPath(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents) const override {
    NavPath path;
    if (!world_) return path;
    int flags[2] = {0, 0};
    // Room for 256 corners of three floats, 768 in all. The JavaScript side cuts a longer path to
    // maxCorners, so it cannot write past the end.
    std::vector<float> corners(kMaxCorners * 3);
    const int count = ff_nav_find_path(world_, &from.x, &to.x, &halfExtents.x, flags, corners.data(), kMaxCorners);
    path.found = flags[0] != 0;
    path.complete = flags[1] != 0;
    // Corner i starts at slot i * 3, so corner 2 is read from slots 6, 7 and 8. Only the count
    // returned is used; the rest of the buffer is still zero.
    for (int i = 0; i < count; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
  }

  AgentId AddAgent(glm::vec3 position, const NavAgentParams& params) override {
    // Without a world, agents still get distinct ids, 1, 2, 3 and so on, so callers can go on
    // keeping them apart.
    if (!world_) return nextLocalId_++;
    auto packed = Pack(params);
    return static_cast<AgentId>(ff_nav_add_agent(world_, &position.x, packed.data()));
  }
  void RemoveAgent(AgentId agent) override {
    if (world_) ff_nav_remove_agent(world_, static_cast<int>(agent));
  }
  void SetAgentParams(AgentId agent, const NavAgentParams& params) override {
    if (!world_) return;
    auto packed = Pack(params);
    ff_nav_set_agent_params(world_, static_cast<int>(agent), packed.data());
  }
  std::optional<glm::vec3> SetAgentTarget(AgentId agent, glm::vec3 target, glm::vec3 halfExtents) override {
    glm::vec3 out;
    // As in NearestPoint, out is read only when the call reports a point. Without a world the
    // answer is empty, as it is for a target that was not accepted.
    if (!world_ || !ff_nav_set_agent_target(world_, static_cast<int>(agent), &target.x, &halfExtents.x, &out.x))
      return std::nullopt;
    return out;
  }
  void StopAgent(AgentId agent) override {
    if (world_) ff_nav_stop_agent(world_, static_cast<int>(agent));
  }
  void WarpAgent(AgentId agent, glm::vec3 position) override {
    if (world_) ff_nav_warp_agent(world_, static_cast<int>(agent), &position.x);
  }
  void ReplanAgents() override {
    if (world_) ff_nav_replan(world_);
  }
  void Step(float dt) override {
    if (world_) ff_nav_step(world_, dt);
  }
  NavAgentState AgentState(AgentId agent) const override {
    NavAgentState state;
    if (!world_) return state;
    // Nine floats in the order given at ff_nav_agent_state. The buffer has no initial values, so
    // the JavaScript state must supply all nine.
    float out[9];
    ff_nav_agent_state(world_, static_cast<int>(agent), out);
    state.position = {out[0], out[1], out[2]};
    state.velocity = {out[3], out[4], out[5]};
    state.onMesh = out[6] != 0.0f;
    // The status crosses as a float and is cast back by number, so the JavaScript values must
    // match those of NavPathStatus.
    state.path = static_cast<NavPathStatus>(static_cast<int>(out[7]));
    state.remainingDistance = out[8];
    return state;
  }

 private:
  // Packs everything for ff_nav_build in the layout described there. The vectors are locals, which
  // is enough because the call reads them before it returns.
  NavBuildReport Build(bool rebuild, const std::vector<NavVolume>& volumes, const std::vector<NavBounds>& changed) {
    NavBuildReport report;
    if (!world_) return report;
    std::vector<float> floats;
    std::vector<int> ints;
    for (const NavVolume& v : volumes) {
      floats.insert(floats.end(), {v.bounds.min.x, v.bounds.min.y, v.bounds.min.z, v.bounds.max.x, v.bounds.max.y,
                                   v.bounds.max.z});
      for (const glm::vec3& p : v.vertices) floats.insert(floats.end(), {p.x, p.y, p.z});
      // Both counts go in before the indices, because the reader needs them to know how far this
      // volume reaches in each array. The second is the number of indices, not of triangles.
      ints.push_back(static_cast<int>(v.vertices.size()));
      ints.push_back(static_cast<int>(v.triangles.size()));
      ints.insert(ints.end(), v.triangles.begin(), v.triangles.end());
    }
    std::vector<float> bounds;
    // Stays empty for a bake, which passes no changed boxes.
    for (const NavBounds& b : changed) bounds.insert(bounds.end(), {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z});
    const float settings[7] = {settings_.cellSize,     settings_.cellHeight,    settings_.agentRadius,
                               settings_.agentHeight,  settings_.agentMaxClimb, settings_.agentMaxSlope,
                               static_cast<float>(settings_.tileCells)};
    // Zeros here mean that anything the JavaScript side does not write reads as a partial build
    // with no tiles and no polygons.
    int out[3] = {0, 0, 0};
    ff_nav_build(world_, rebuild ? 1 : 0, settings, floats.data(), static_cast<int>(floats.size()), ints.data(),
                 static_cast<int>(ints.size()), bounds.data(), static_cast<int>(changed.size()), out);
    report.full = out[0] != 0;
    report.tiles = out[1];
    report.polygons = out[2];
    return report;
  }

  int world_ = 0;
  NavMeshSettings settings_;
  // Used only while world_ is 0; otherwise the ids come from JavaScript.
  AgentId nextLocalId_ = 1;
};

}  // namespace

bool BrowserNavigationAvailable() { return ff_nav_available() != 0; }

std::unique_ptr<NavMeshBackend> MakeBrowserNavMeshBackend() { return std::make_unique<BrowserNavMeshBackend>(); }

// Fixes the default backend for this build at link time, so code that asks for the default needs
// no browser-specific call.
std::unique_ptr<NavMeshBackend> MakeDefaultNavMeshBackend() { return MakeBrowserNavMeshBackend(); }

// NOTE: defined beside the Recast backend on the desktop, which this build leaves out.
float NavPath::Length() const {
  float length = 0.0f;
  // Starts at 1 to pair each corner with the one before it, so a path of no corners or one has
  // length 0. Corners (0,0,0), (3,0,4) and (3,0,6) give 5 + 2 = 7.
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}
