// NavMeshAgent: hand its settings and destination to the navigation backend, and follow it.
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"

namespace {
constexpr float kSameDestination = 0.05f;  // closer asks for the same destination again
constexpr float kMovedFromOutside = 1e-3f;
constexpr float kMinTurnSpeed = 0.1f;      // slower than this, the agent keeps its heading

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Raises out-of-range settings to a usable minimum in the copy for the backend; the public fields
// keep what was set.
NavAgentParams NavMeshAgent::Params() const {
  NavAgentParams p;
  p.radius = std::max(radius, 0.01f);
  p.height = std::max(height, 0.01f);
  p.speed = std::max(speed, 0.0f);
  p.acceleration = std::max(acceleration, 0.01f);
  p.stoppingDistance = std::max(stoppingDistance, 0.0f);
  return p;
}

void NavMeshAgent::MarkCollidersMoving() {
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) c->SetMovingBody(true);
}

void NavMeshAgent::Awake() { MarkCollidersMoving(); }

void NavMeshAgent::OnEnable() {
  MarkCollidersMoving();
  system_ = &engine().System<NavigationSystem>();
  system_->Add(*this);
  Join();
}

void NavMeshAgent::OnDisable() { Leave(); }
void NavMeshAgent::OnDestroy() { Leave(); }

// Runs on both disable and destroy; the cleared system_ turns the second call into a no-op.
// Forgetting the destination means an agent enabled again must be given a new one.
void NavMeshAgent::Leave() {
  if (!system_) return;
  if (id_) system_->backend().RemoveAgent(id_);
  system_->Remove(*this);
  system_ = nullptr;
  id_ = 0;
  hasDestination_ = false;
  state_ = {};
}

bool NavMeshAgent::Join() {
  if (!system_) return false;
  if (id_) return true;
  // Recording the starting position keeps the first BeforeStep from taking it for a move from
  // outside.
  written_ = transform().position();
  sent_ = Params();
  id_ = system_->backend().AddAgent(written_, sent_);
  state_ = system_->backend().AgentState(id_);
  return true;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  if (!system_ || !Join()) {
    Log::Warning("NavMeshAgent.SetDestination on '{}' ignored: the agent is disabled or its object inactive",
                 gameObject().name);
    return false;
  }
  // Must come before the distance test: comparisons with NaN are false, so such a target would
  // pass on to the backend.
  if (!Finite(target)) {
    Log::Error("NavMeshAgent.SetDestination on '{}' ignored: ({}, {}, {}) is not a finite point", gameObject().name,
               target.x, target.y, target.z);
    return false;
  }
  // Compares with the point as asked, not the snapped one, which may lie further than the
  // tolerance from it and would restart the search on every call. Small drifts add up: steps of
  // 0.03 are ignored once, then accepted at 0.06.
  if (hasDestination_ && glm::distance(target, requested_) < kSameDestination) return true;
  // Without a mesh there is nothing to snap the target to, so one is requested first.
  if (!system_->hasMesh()) system_->UpdateMesh();
  auto onMesh = system_->backend().SetAgentTarget(id_, target, system_->searchExtents());
  if (!onMesh) return false;
  hasDestination_ = true;
  requested_ = target;
  destination_ = *onMesh;
  // Refreshed at once, so that pathStatus and HasArrived do not still answer for the previous
  // destination.
  state_ = system_->backend().AgentState(id_);
  return true;
}

void NavMeshAgent::ResetPath() {
  // Cleared even without a backend agent, so the next SetDestination to the same point is not
  // skipped as a repeat.
  hasDestination_ = false;
  if (!system_ || !id_) return;
  system_->backend().StopAgent(id_);
  state_ = system_->backend().AgentState(id_);
}

void NavMeshAgent::BeforeStep() {
  NavMeshBackend& backend = system_->backend();
  const glm::vec3 at = transform().position();
  // AfterStep keeps written_ in line with the agent's own moves, so a larger gap means other code
  // moved the transform.
  if (glm::distance(at, written_) > kMovedFromOutside) {
    backend.WarpAgent(id_, at);
    written_ = at;
    // A new place earns a new warning if it is off the mesh too.
    warnedOffMesh_ = false;
  }
  const NavAgentParams params = Params();
  if (!(params == sent_)) {
    backend.SetAgentParams(id_, params);
    sent_ = params;
  }
}

void NavMeshAgent::AfterStep() {
  state_ = system_->backend().AgentState(id_);
  if (!state_.onMesh) {
    // Before the first bake every agent would be off the mesh, so the warning waits for one, and
    // is then given once per placement.
    if (!warnedOffMesh_ && system_->hasMesh()) {
      const glm::vec3 at = transform().position();
      Log::Warning("NavMeshAgent on '{}' stands at ({}, {}, {}), off the navigation mesh: it cannot walk until it is "
                   "moved onto walkable ground",
                   gameObject().name, at.x, at.y, at.z);
      warnedOffMesh_ = true;
    }
    // The transform and written_ stay as they are, so BeforeStep can still notice when the object
    // is moved back onto the mesh.
    return;
  }
  Transform& t = transform();
  // Skips the write when the agent has not moved.
  if (state_.position != written_) t.SetPosition(state_.position);
  written_ = state_.position;

  const glm::vec3 flat(state_.velocity.x, 0.0f, state_.velocity.z);
  const float dt = engine().time().deltaTime();
  // At very low speed the direction of the velocity is mostly noise, and turning toward it would
  // make the agent jitter.
  if (!updateRotation || glm::length(flat) < kMinTurnSpeed || dt <= 0.0f) return;
  // Yaw only: agents stand upright. +Z is forward, so the heading is atan2(x, z).
  const glm::vec3 forward = t.forward();
  const float current = glm::degrees(std::atan2(forward.x, forward.z));
  const float wanted = glm::degrees(std::atan2(flat.x, flat.z));
  // Brings the difference into -180 to 180, so the agent turns the short way: from 170 to -170
  // degrees is a turn of 20, not -340.
  float turn = std::remainder(wanted - current, 360.0f);
  // The limit for this frame: 360 degrees per second at 1/60 second allows 6 degrees. A negative
  // angularSpeed counts as zero, since clamp needs its lower bound no higher than its upper.
  const float most = std::max(angularSpeed, 0.0f) * dt;
  turn = std::clamp(turn, -most, most);
  // Replaces the whole rotation, so any pitch or roll set from outside is lost once the agent
  // turns.
  t.SetRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// Visits the settings only; the destination and the path state are not among the fields.
void NavMeshAgent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("speed", speed);
  f("acceleration", acceleration);
  f("angularSpeed", angularSpeed);
  f("stoppingDistance", stoppingDistance);
  f("radius", radius);
  f("height", height);
  f("updateRotation", updateRotation);
}
