// The physics classes, by the names content files use.
#include "engine/physics/PhysicsTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

// Maps fixed strings to component classes in the shared TypeRegistry; the strings are spelled out
// apart from the class names, so renaming a class leaves them unchanged.
void RegisterPhysicsTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<BoxCollider>("BoxCollider");
  r.AddComponentType<SphereCollider>("SphereCollider");
  r.AddComponentType<CapsuleCollider>("CapsuleCollider");
  r.AddComponentType<CharacterController>("CharacterController");
}
