// KeyboardSteeringSystem: WASD and the arrow keys steer on a desktop. Held keys write the same
// ground direction the floating joystick writes (GameData.Joystick), turned by the joystick's
// camera yaw, so movement still reads steering from one place. Put it after the JoystickSystem:
// while a key is held it wins; without one the joystick's direction stands.
#pragma once

#include "framework/GameSystem.h"

class JoystickSystem;

class KeyboardSteeringSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<JoystickSystem>;  // while a key is held, its direction wins
  void OnInit() override;
  void OnUpdate() override;

 private:
  JoystickSystem* joystick_ = nullptr;  // for its yaw and mapping; may be absent
};
