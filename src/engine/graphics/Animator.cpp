// Animator: parameter reads and the reflected fields.
#include "engine/graphics/Animator.h"

#include "engine/Reflection.h"

// Reads look a name up with find rather than operator[], so asking for a parameter that was never
// set adds no entry to the map.
float Animator::GetFloat(const std::string& name) const {
  auto it = floats.find(name);
  return it == floats.end() ? 0.0f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools.find(name);
  return it != bools.end() && it->second;
}

void Animator::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("speed", speed);
  f("floats", floats);
  f("bools", bools);
}
