// OvenComponent: its reflected fields.
#include "buildings/OvenComponent.h"

#include "engine/Reflection.h"
#include "engine/graphics/ParticleEffect.h"
#include "player/DroppedResourceComponent.h"

// Hands the smoke, the tray point and the loaves to the visitor after the base component's fields.
void OvenComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("smoke", smoke);
  f("breadsPoint", breadsPoint);
  f("reses", reses);
}
