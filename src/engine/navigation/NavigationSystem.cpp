// The navigation system: watch the solids, bake or rebuild the mesh, step the agents.
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshAgent.h"

NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine), backend_(MakeDefaultNavMeshBackend()) {}

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* agent : agents_) agent->system_ = nullptr;
}

void NavigationSystem::UseBackend(std::unique_ptr<NavMeshBackend> backend) {
  assert(agents_.empty() && !baked_ && "a backend is chosen before any agent or bake");
  backend_ = std::move(backend);
}

glm::vec3 NavigationSystem::searchExtents() const {
  // Narrow in height: a point on the ground inside a crate goes to the ground beside it, not onto
  // the crate's top (a walkable island no one can reach).
  return glm::vec3(searchDistance, 0.5f * settings.agentHeight, searchDistance);
}

void NavigationSystem::UpdateMesh() {
  PhysicsWorld& physics = engine_.System<PhysicsWorld>();
  if (baked_ && settings == bakedSettings_ && physics.solidsVersion() == seenSolidsVersion_) return;
  // A collider added to an agent's object after the agent registered as a static solid (and
  // counted): mark it moving before the solids are read.
  for (NavMeshAgent* agent : agents_) agent->MarkCollidersMoving();
  std::vector<StaticSolid> solids = physics.StaticSolids();  // syncs: may count moves it finds
  seenSolidsVersion_ = physics.solidsVersion();
  std::vector<NavBounds> changed;
  const bool full = !baked_ || settings != bakedSettings_;
  if (!full) {
    changed = ChangedBounds(solids_, solids);
    if (changed.empty()) return;
  }
  std::vector<NavVolume> volumes;
  volumes.reserve(solids.size());
  for (const StaticSolid& s : solids) volumes.push_back(MakeNavVolume(s));
  lastBuild_ = full ? backend_->Bake(settings, volumes) : backend_->Rebuild(volumes, changed);
  ++buildCount_;
  baked_ = true;
  bakedSettings_ = settings;
  solids_ = std::move(solids);
  backend_->ReplanAgents();  // a way may have opened or closed under a walk
}

std::optional<glm::vec3> NavigationSystem::NearestPoint(glm::vec3 point) {
  UpdateMesh();
  return backend_->NearestPoint(point, searchExtents());
}

NavPath NavigationSystem::CalculatePath(glm::vec3 from, glm::vec3 to) {
  UpdateMesh();
  return backend_->FindPath(from, to, searchExtents());
}

void NavigationSystem::Add(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) { std::erase(agents_, &agent); }

void NavigationSystem::Animate() {
  if (agents_.empty()) return;
  UpdateMesh();
  // No callback runs between these loops, so the list cannot change under them.
  for (NavMeshAgent* agent : agents_) agent->BeforeStep();
  backend_->Step(engine_.time().deltaTime());
  for (NavMeshAgent* agent : agents_) agent->AfterStep();
}
