// The Bullet side of PhysicsWorld: the collision world, the registered bodies, the contacts of
// the last step and the queries that controllers and game code run against them.
// NOTE: internal to src/engine/physics. It includes Bullet; nothing outside this folder may.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/Object.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

// Lets the broadphase pair only colliders that can report: one of them a trigger or a moving
// body, on different objects. So static solids never even become a pair.
struct ReportFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Two colliders that touch, by their ids (the lower one first).
struct Contact {
  uint64_t key = 0;
  bool trigger = false;
  PhysicsBody* a = nullptr;  // the lower id; a registered body (unregistering drops its contacts)
  PhysicsBody* b = nullptr;
  bool operator<(const Contact& o) const { return key < o.key; }
};

struct ContactEvent {
  Ref<Collider> a, b;  // a has the lower id
  uint64_t key = 0;    // of the contact
  bool trigger = false;
  bool enter = false;
};

// A capsule sweep's first blocking hit.
struct SweepHit {
  PhysicsBody* body = nullptr;
  float distance = 0.0f;
  glm::vec3 normal{0.0f};  // from the surface toward the swept capsule
};

// What the sync compares every step, kept in one array so that checking hundreds of unchanged
// static colliders touches little memory besides their colliders and transforms.
struct SyncSlot {
  const Collider* collider = nullptr;
  const Transform* transform = nullptr;
  std::unique_ptr<PhysicsBody> body;
  // As mirrored at the last sync.
  uint64_t version = 0;
  ColliderGeometry geometry;
  float contactOffset = 0.0f;
  bool trigger = false;
  bool moving = false;
  bool synced = false;
};

struct PhysicsWorld::Impl {
  explicit Impl(uint64_t& solidsVersion);
  ~Impl();

  // Brings every body up to date with its collider and transform.
  void Sync();
  void Refresh(SyncSlot& slot);
  void AddToWorld(PhysicsBody& body);
  void RemoveFromWorld(PhysicsBody& body);
  // Forgets the contacts of a collider without reporting their end.
  void DropContacts(uint32_t id);
  bool Touching(uint64_t key) const;
  // The touching pairs now, sorted.
  void FindContacts(std::vector<Contact>& out);

  // The first solid in the way of a controller's capsule moved from `from` to `to` (centres),
  // skipping triggers, the controller's own hierarchy and surfaces it moves away from.
  std::optional<SweepHit> SweepCapsule(const PhysicsBody& capsule, glm::vec3 from, glm::vec3 to);
  // Bodies in the Bullet world whose bounds meet the shape's bounds (grown by `inflate`).
  void Candidates(const WorldShape& shape, float inflate, std::vector<PhysicsBody*>& out);

  static uint64_t Key(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
  ReportFilter filter;

  std::vector<SyncSlot> slots;  // one per registered collider; PhysicsBody::index is its place
  std::vector<Contact> contacts;  // touching at the last step, sorted by key
  std::vector<Contact> found, ended, began;  // scratch of the step
  std::vector<PhysicsBody*> candidates;  // scratch of the queries
  uint32_t nextId = 1;
  uint64_t& solidsVersion;  // PhysicsWorld::solidsVersion_
};

// A static solid counts for the navigation mesh.
inline bool IsStaticSolid(const SyncSlot& slot) { return slot.synced && !slot.trigger && !slot.moving; }
