// PointLight: the checks of authored values.
#include "engine/graphics/PointLight.h"

#include <algorithm>

#include "engine/EnabledComponents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"

void PointLight::OnEnable() { EnabledComponents<PointLight>::Enabled(*this); }
void PointLight::OnDisable() { EnabledComponents<PointLight>::Disabled(*this); }

void PointLight::Awake() {
  const std::string& name = gameObject().name;
  // The negated test also catches NaN, which `range < 0.0f` would let through. The fallback of 0
  // makes `Lights()` false, so a badly authored light stays dark.
  if (!(range >= 0.0f)) {
    Log::Error("PointLight on '{}': range {} must not be negative; using 0 (no light)", name, range);
    range = 0.0f;
  }
  if (!(intensity >= 0.0f)) {
    Log::Error("PointLight on '{}': intensity {} must not be negative; using 0 (no light)", name, intensity);
    intensity = 0.0f;
  }
  // Both ends are allowed. A value such as 1.5 is reset to 0, a steady light, and not clamped to
  // 1.
  if (!(flicker >= 0.0f && flicker <= 1.0f)) {
    Log::Error("PointLight on '{}': flicker {} must be 0 to 1; using 0", name, flicker);
    flicker = 0.0f;
  }
}

void PointLight::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("color", color);
  f("intensity", intensity);
  f("range", range);
  f("flicker", flicker);
}
