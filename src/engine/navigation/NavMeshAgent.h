// NavMeshAgent: a component that walks its object over the navigation mesh (NavigationSystem.h),
// round solids and other agents, to a destination.
//
//   auto& agent = worker.AddComponent<NavMeshAgent>();
//   agent.speed = 4.0f;
//   if (!agent.SetDestination(bed.position())) { /* nothing walkable near the bed */ }
//   ...
//   if (agent.HasArrived()) { /* within stoppingDistance of the bed */ }
//
// The agent moves its transform directly (on the mesh, at the mesh's height) once per frame in
// step 6, and turns it toward where it walks. NOTE: a character controller on the same object is
// not used to move it: the mesh already keeps the agent off the solids, and a controller's sweeps
// would fight the crowd's steering. Moving the transform from outside (a spawn, a teleport)
// places the agent there at the next step; the agent keeps its destination.
// The object's colliders are marked as moving bodies, so they are not baked into the mesh and
// report their contacts with static solids.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/navigation/NavMeshBackend.h"

class NavigationSystem;

class NavMeshAgent final : public Component {
 public:
  // Before the colliders of its object wake in a batch, so that they register as moving bodies.
  static constexpr int kExecutionOrder = -100;

  float speed = 3.5f;             // units per second; may change every frame
  float acceleration = 8.0f;      // units per second², speeding up and braking
  float angularSpeed = 360.0f;    // degrees per second of turning toward the walk
  float stoppingDistance = 0.0f;  // stops this far (along the path) from the destination
  float radius = 0.4f;            // kept from walls and other agents
  float height = 1.8f;
  bool updateRotation = true;

  // Walks to the mesh point nearest `target`. False when no mesh lies within the system's
  // searchDistance of it (the agent then keeps what it was doing). Calling it again with
  // (nearly) the same target changes nothing, so it may be called every frame.
  bool SetDestination(glm::vec3 target);
  // Stops where it stands and forgets the destination.
  void ResetPath();

  // The point on the mesh it walks to (the last accepted destination, snapped).
  glm::vec3 destination() const { return destination_; }
  NavPathStatus pathStatus() const { return state_.path; }
  // The path is still being searched.
  bool pathPending() const { return state_.path == NavPathStatus::Pending; }
  // It walks a path: to the destination, or (Partial) to the nearest point it can reach.
  bool hasPath() const { return state_.path == NavPathStatus::Complete || state_.path == NavPathStatus::Partial; }
  // Stopped within stoppingDistance of the destination.
  bool HasArrived() const { return state_.path == NavPathStatus::Arrived; }
  // Along the path to its end; 0 with no path or once arrived.
  float remainingDistance() const { return state_.remainingDistance; }
  glm::vec3 velocity() const { return state_.velocity; }
  bool isOnNavMesh() const { return state_.onMesh; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(FieldVisitor& f) override;

 private:
  friend class NavigationSystem;
  NavAgentParams Params() const;
  void MarkCollidersMoving();
  void Leave();
  // Joins the backend's agents once there is a system; true when it is one of them.
  bool Join();
  void BeforeStep();
  void AfterStep();

  NavigationSystem* system_ = nullptr;
  NavMeshBackend::AgentId id_ = 0;
  NavAgentParams sent_;
  NavAgentState state_;
  glm::vec3 written_{0.0f};      // where the agent last put its transform
  glm::vec3 requested_{0.0f};    // the destination as asked
  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool warnedOffMesh_ = false;
};
