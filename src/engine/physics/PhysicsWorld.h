// PhysicsWorld: the engine system that mirrors colliders into a Bullet collision world (no
// rigid-body dynamics), raises contact callbacks in its fixed step and answers queries.
//
// Each physics step (frame step 3, after FixedUpdate) it updates the shapes whose transform or
// fields changed, finds the touching pairs and raises, on every component of both objects,
// OnTriggerEnter/Exit for pairs with at least one trigger and OnCollisionEnter/Exit for solid
// pairs with at least one moving body. Static solids never report to each other, nor do two
// colliders of one object. Callbacks of one step run in a fixed order: exits first, then
// enters, each by the colliders' registration order; on one object its components run in
// component order. Like the engines this imitates, a disabled component still receives
// contacts (a relay switched off in content still relays).
// Callbacks may destroy or deactivate objects and switch colliders: a contact whose collider
// went away during the dispatch is not raised any more.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/EngineSystem.h"
#include "engine/physics/Collider.h"

class CharacterController;
struct ContactEvent;

// Which colliders a query sees.
enum class QueryTarget : uint8_t { Solids = 1, Triggers = 2, All = 3 };

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// A static solid as placed in the world (what a navigation mesh is baked from).
struct StaticSolid {
  uint32_t id = 0;  // the collider's registration id: stable while it stays registered
  ColliderGeometry::Kind kind = ColliderGeometry::Kind::Box;
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 halfExtents{0.0f};  // box
  float radius = 0.0f;          // sphere, capsule
  glm::vec3 a{0.0f}, b{0.0f};   // capsule: centres of its caps; sphere: both its centre
  bool operator==(const StaticSolid&) const = default;
};

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr int kFrameOrder = 100;  // after systems that move things in their FixedStep

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // Read by game code for its own falling; the world itself applies no forces.
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  void FixedStep(float dt) override;

  // The nearest collider hit by the ray within maxDistance. A ray that starts inside a collider
  // does not hit that collider.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    QueryTarget target = QueryTarget::All);
  // The colliders that overlap the sphere, in registration order.
  std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                       QueryTarget target = QueryTarget::All);

  // Whether the two colliders touched at the last physics step (and still do as far as it knows).
  bool AreTouching(const Collider& a, const Collider& b) const;
  size_t colliderCount() const;
  size_t contactCount() const;

  // Grows whenever a static solid (a solid collider that is not a moving body) is registered,
  // removed, moved, resized or changes kind: what a navigation mesh watches to rebake. Enabling
  // and disabling count at once; moves and field changes at the next sync (a step or a query).
  uint64_t solidsVersion() const { return solidsVersion_; }
  // The static solids as placed now (brought up to date first), in registration order; zero-scale
  // ones are left out.
  std::vector<StaticSolid> StaticSolids();

 private:
  friend class Collider;
  friend class CharacterController;
  struct Impl;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Dispatch(const std::vector<ContactEvent>& events);
  void Deliver(Collider& self, Collider& other, void (Component::*callback)(Collider&));

  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  uint64_t solidsVersion_ = 0;
};
