// Colliders: box, sphere and capsule volumes that the physics world (PhysicsWorld.h) keeps in
// step with their transform's world position, rotation and scale. A trigger reports what enters
// it; a solid blocks character controllers. A collider whose world scale is zero on any axis
// touches nothing (a campfire's warm volume starts so and grows by scale).
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/EnumNames.h"

class PhysicsWorld;
struct PhysicsBody;

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
ENUM_NAMES(CapsuleDirection, X, Y, Z)

// What a collider's fields describe, in its transform's local space.
struct ColliderGeometry {
  enum class Kind : uint8_t { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule, caps included
  int axis = 1;          // capsule: 0 X, 1 Y, 2 Z
  bool upright = false;  // the capsule stays along world Y whatever the rotation (controllers)
  bool operator==(const ColliderGeometry&) const = default;
};

// Registers with the physics world while it is active and enabled. Disabling it, deactivating
// or destroying its object ends its contacts silently (no exit callback); enabling it again
// raises a new enter for everything it overlaps at the next physics step.
class Collider : public Component {
 public:
  glm::vec3 center{0.0f};
  bool isTrigger = false;

  ~Collider() override;

  // A moving body's solid contacts are reported (OnCollisionEnter/Exit); two static solids never
  // report. A character controller is always one; a component that moves its object by other
  // means (a navigation agent) marks its object's colliders with SetMovingBody(true).
  bool isMovingBody() const { return movingBody_; }
  void SetMovingBody(bool moving) { movingBody_ = moving; }

  // What the physics world mirrors; read at every physics step and query.
  virtual ColliderGeometry Geometry() const = 0;
  virtual bool reportsAsTrigger() const { return isTrigger; }
  // How far from a solid a moving body still counts as touching it.
  virtual float contactOffset() const { return 0.01f; }

  // Whether the physics world holds this collider now (active, enabled and not destroyed).
  bool registered() const { return world_ != nullptr; }

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;
  void Fields(FieldVisitor& f) override;

 private:
  friend class PhysicsWorld;
  friend class CharacterController;
  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
  uint32_t id_ = 0;  // order of first registration: the order of contact callbacks
  bool movingBody_ = false;
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 size{1.0f};
  ColliderGeometry Geometry() const override;
  void Fields(FieldVisitor& f) override;
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;  // scaled by the largest axis of the world scale
  ColliderGeometry Geometry() const override;
  void Fields(FieldVisitor& f) override;
};

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;  // scaled by the larger of the two axes across the capsule
  float height = 2.0f;  // end to end, caps included; below 2 × radius it is a sphere
  CapsuleDirection direction = CapsuleDirection::Y;
  ColliderGeometry Geometry() const override;
  void Fields(FieldVisitor& f) override;
};
