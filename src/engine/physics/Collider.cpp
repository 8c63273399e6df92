// Colliders register with the physics world while they are active and enabled.
#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/physics/PhysicsWorld.h"

// Ties a collider's life cycle to the physics world and describes its shape to it. OnEnable
// registers; OnDisable, OnDestroy and the destructor each unregister only while world_ is set.
// Each Geometry() copies the unscaled local fields into a ColliderGeometry that PlaceShape later
// scales and places, while Fields passes the base class's fields to the visitor before its own.
Collider::~Collider() {
  // Normally OnDisable has unregistered it already; this covers a collider freed without it.
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() { engine().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

void Collider::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("center", center);
}

ColliderGeometry BoxCollider::Geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Box;
  g.center = center;
  g.size = size;
  return g;
}

void BoxCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("isTrigger", isTrigger);
  f("size", size);
}

ColliderGeometry SphereCollider::Geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Sphere;
  g.center = center;
  g.radius = radius;
  return g;
}

void SphereCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("isTrigger", isTrigger);
  f("radius", radius);
}

ColliderGeometry CapsuleCollider::Geometry() const {
  ColliderGeometry g;
  g.kind = ColliderGeometry::Kind::Capsule;
  g.center = center;
  g.radius = radius;
  g.height = height;
  // The enum's values are the axis numbers PlaceShape indexes with (Y gives 1), so they must stay
  // 0, 1 and 2.
  g.axis = static_cast<int>(direction);
  return g;
}

void CapsuleCollider::Fields(FieldVisitor& f) {
  Collider::Fields(f);
  f("isTrigger", isTrigger);
  f("radius", radius);
  f("height", height);
  f("direction", direction);
}
