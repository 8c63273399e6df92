// JoystickSystem: the floating on-screen joystick. A touch that starts outside the UI places the
// base under the finger; the direction from there to the finger becomes GameData.Joystick, a
// ground-plane direction turned by the camera's yaw. The one place movement reads steering from.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Object.h"
#include "framework/GameSystem.h"

class RectTransform;

class JoystickSystem : public Tarvel::GameSystem {
 public:
  bool pointerOverUICheck = true;  // a touch that begins on any UI element does not steer
  bool convertXYToXZ = true;       // screen (x, y) becomes ground (x, z)
  float cameraYAngle = 0.0f;       // degrees: the screen's up turned to the camera's view
  float minJoystickSens = 25.0f;   // screen pixels: the dead zone around the touch point
  Ref<RectTransform> backGround;   // the base image
  Ref<RectTransform> handle;       // the knob image
  float handleMaxOffset = 75.0f;   // canvas units: the knob's distance outside the dead zone
  bool touched = false;
  float screenScaler = 1.0f;       // canvas units per screen pixel
  glm::vec3 touchPos{0.0f};        // screen pixels where the touch began
  glm::vec3 output{0.0f};

  void OnInit() override;
  void OnUpdate() override;

  // Whether the pointer is over a UI element now.
  bool PointerOverUI() const;

  void Fields(FieldVisitor& f) override;

 private:
  void ComputeScreenScaler();
  void Idle();
};
