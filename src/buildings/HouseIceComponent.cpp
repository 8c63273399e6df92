// HouseIceComponent: its one field.
#include "buildings/HouseIceComponent.h"

#include "buildings/HouseRoomComponent.h"
#include "engine/Reflection.h"

// Exposes the block's room link to the field visitor, after the base component's fields.
void HouseIceComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("room", room);
}
