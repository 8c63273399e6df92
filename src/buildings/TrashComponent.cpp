// TrashComponent: its fields.
#include "buildings/TrashComponent.h"

#include "buildings/HouseRoomComponent.h"
#include "engine/Reflection.h"
#include "engine/graphics/ParticleEffect.h"

// Hands the heap's values and references to the reflection visitor by name, after the base
// component's own fields.
void TrashComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("health", health);
  f("number", number);
  f("room", room);
  f("effect", effect);
  f("destroyEffect", destroyEffect);
}
