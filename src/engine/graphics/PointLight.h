// PointLight: a warm light at its transform (a fire's glow) that the renderer adds to the sun
// and sky on the ground and on the models within `range`. Only the few lights nearest to where
// the camera looks light a frame (WorldScene::kMaxLights); a light with intensity 0, or on an
// inactive object, lights nothing.
#pragma once

#include <glm/vec4.hpp>

#include "engine/Component.h"

class PointLight final : public Component {
 public:
  glm::vec4 color{1.0f, 0.62f, 0.3f, 1.0f};  // alpha unused
  float intensity = 1.0f;  // 0 turns it off
  float range = 6.0f;      // world units; the light falls to nothing there
  float flicker = 0.0f;    // 0 .. 1: how much the intensity wavers over time

  // Whether it lights anything now.
  bool Lights() const { return isActiveAndEnabled() && intensity > 0.0f && range > 0.0f; }

  void Awake() override;
  // The renderer finds the lights in EnabledComponents<PointLight>, kept by these two.
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& f) override;
};
