// NavigationSystem: the engine system that keeps a navigation mesh baked from the physics world's
// static solids (the level's ground and every solid, enabled, non-trigger collider) and moves the
// navigation agents on it, once per frame in step 6 after the tweens (see Engine.h).
//
// The mesh is baked at the first frame an agent is active (or at the first query) after the solids
// appear, and rebuilt tile by tile when the physics world's count of solid changes moves (a solid
// switched on or off, moved or resized): only the tiles within reach of what changed are built
// again, and agents still walking search their paths anew, so a doorway opened mid-walk is used.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/EngineSystem.h"
#include "engine/navigation/NavMeshBackend.h"
#include "engine/physics/PhysicsWorld.h"

class NavMeshAgent;

class NavigationSystem final : public EngineSystem {
 public:
  static constexpr int kFrameOrder = 200;  // Animate after the tweens (0): agents see this frame's moves

  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;

  // Read at the next bake; a change rebakes everything at the next step.
  NavMeshSettings settings;
  // How far across (each way, in units) from the mesh a destination or query point may lie; up
  // and down it may lie half the agent height from it.
  float searchDistance = 4.0f;

  void Animate() override;

  // Bakes or rebuilds now if the solids changed since the mesh was made (queries do it themselves).
  void UpdateMesh();
  bool hasMesh() const { return backend_->hasMesh(); }
  // What the last bake or rebuild did, and how many there were.
  const NavBuildReport& lastBuild() const { return lastBuild_; }
  uint64_t buildCount() const { return buildCount_; }

  // The nearest point of the mesh within searchDistance of `point`.
  std::optional<glm::vec3> NearestPoint(glm::vec3 point);
  // A path over the mesh between the mesh points nearest to the two ends.
  NavPath CalculatePath(glm::vec3 from, glm::vec3 to);

  // Another platform's backend; only before any agent or bake.
  void UseBackend(std::unique_ptr<NavMeshBackend> backend);
  NavMeshBackend& backend() { return *backend_; }
  glm::vec3 searchExtents() const;

 private:
  friend class NavMeshAgent;
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);

  Engine& engine_;
  std::unique_ptr<NavMeshBackend> backend_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<StaticSolid> solids_;  // what the mesh was built from, by id
  NavMeshSettings bakedSettings_;
  uint64_t seenSolidsVersion_ = 0;
  bool baked_ = false;
  NavBuildReport lastBuild_;
  uint64_t buildCount_ = 0;
};
