// PhysicsBody: the physics world's record of one registered collider and its Bullet mirror, and
// the placing of a collider's shape in the world.
// NOTE: internal to src/engine/physics. It includes Bullet; nothing outside this folder may.
#pragma once

#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

class GameObject;
class Transform;

inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

// A collider's shape as placed in the world.
struct WorldShape {
  ColliderGeometry::Kind kind = ColliderGeometry::Kind::Box;
  bool empty = true;  // zero scale or zero size: touches nothing
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 halfExtents{0.0f};  // box
  float radius = 0.0f;          // sphere, capsule
  float halfHeight = 0.0f;      // capsule: half the distance between the centres of its caps
  int axis = 1;                 // capsule
  glm::vec3 a{0.0f}, b{0.0f};   // capsule: centres of its caps; sphere: both its centre

  bool SameSize(const WorldShape& o) const {
    return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius &&
           halfHeight == o.halfHeight && axis == o.axis;
  }
};

WorldShape PlaceShape(const ColliderGeometry& geometry, const Transform& transform);
// A sphere in the world, for queries.
WorldShape SphereShape(glm::vec3 center, float radius);
void ShapeBounds(const WorldShape& shape, float inflate, btVector3& min, btVector3& max);
// The Bullet shape of a placed shape (its size; the placement is BulletTransform's).
std::unique_ptr<btConvexShape> MakeBulletShape(const WorldShape& shape);
btTransform BulletTransform(const WorldShape& shape);

struct PhysicsBody {
  Collider* collider = nullptr;
  Transform* transform = nullptr;
  GameObject* owner = nullptr;
  uint32_t id = 0;
  size_t index = 0;  // of its SyncSlot

  // What the pairs need of the collider, as mirrored at the last sync.
  bool trigger = false;
  bool moving = false;
  float contactOffset = 0.0f;

  WorldShape shape;
  std::unique_ptr<btConvexShape> bulletShape;
  btCollisionObject object;
  bool inWorld = false;  // empty shapes are kept out of the Bullet world
};

inline PhysicsBody* BodyOf(const btCollisionObject* object) {
  return static_cast<PhysicsBody*>(object->getUserPointer());
}
inline PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
  return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}
