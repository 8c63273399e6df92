// PosChecker: writing the thaw circle of one campfire into the shader globals.
#include "buildings/PosChecker.h"

#include <string>

#include <glm/vec4.hpp>

#include "buildings/CampfireComponent.h"
#include "data/CampFireConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/graphics/ShaderGlobals.h"

// Stores a radius and a number, then writes them with the object's position into the shader
// globals chosen by that number. Set and ReSet both end in this publishing step; nothing here
// repeats it, so an object that moves needs another call.
void PosChecker::Set(float size, int32_t campfireNumber) {
  m_radius = size;
  number = campfireNumber;
  SetPlayerPosition();
}

void PosChecker::ReSet() {
  const auto* campfire = GetComponent<CampfireComponent>();
  if (!campfire || !campfire->config) {
    Log::Error("PosChecker on '{}': no CampfireComponent with a config on the same object; it keeps number {}",
               gameObject().name, number);
  } else {
    number = campfire->config->number;
  }
  // Reached after the error too, so the circle under the kept number is still closed.
  m_radius = 0.0f;
  SetPlayerPosition();
}

void PosChecker::SetPlayerPosition() {
  // Stops before any shader write, though the caller has already stored its radius.
  if (number < 0) {
    Log::Error("PosChecker on '{}': campfire number {} has no shader slot; numbers start at 0", gameObject().name,
               number);
    return;
  }
  // Number 0 writes _ObjPos1 and _Radius1.
  const std::string slot = std::to_string(number + 1);
  ShaderGlobals& globals = engine().System<ShaderGlobals>();
  globals.SetVector("_ObjPos" + slot, glm::vec4(transform().position(), 0.0f));
  globals.SetFloat("_Radius" + slot, m_radius);
}

void ResetPosCheckers(GameObject& root) {
  // Inactive checkers are passed over and publish nothing here.
  for (PosChecker* checker : root.GetComponentsInChildren<PosChecker>(false)) checker->ReSet();
}

void PosChecker::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("m_radius", m_radius);
  f("number", number);
}
