/*
 * Sums the held keys into a screen direction, then maps it to the ground and turns it by the
 * joystick's settings. The joystick is looked up once at init and may be absent; ground mapping
 * and zero yaw then apply.
 */
#include "player/KeyboardSteeringSystem.h"

#include <glm/geometric.hpp>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "player/JoystickSystem.h"

void KeyboardSteeringSystem::OnInit() { joystick_ = engine().scene().FindObjectOfType<JoystickSystem>(true); }

void KeyboardSteeringSystem::OnUpdate() {
  if (game->ControlBlock) return;
  const Input& input = engine().System<Input>();
  auto held = [&](Key a, Key b) { return input.GetKey(a) || input.GetKey(b); };
  glm::vec2 screen(0.0f);
  if (held(Key::D, Key::RightArrow)) screen.x += 1.0f;
  if (held(Key::A, Key::LeftArrow)) screen.x -= 1.0f;
  if (held(Key::W, Key::UpArrow)) screen.y += 1.0f;
  if (held(Key::S, Key::DownArrow)) screen.y -= 1.0f;
  // Opposite keys cancel to zero too, leaving GameData.Joystick as it was.
  if (screen == glm::vec2(0.0f)) return;
  screen = glm::normalize(screen);
  bool toGround = !joystick_ || joystick_->convertXYToXZ;
  glm::vec3 direction = toGround ? glm::vec3(screen.x, 0.0f, screen.y) : glm::vec3(screen, 0.0f);
  float yaw = joystick_ ? joystick_->cameraYAngle : 0.0f;
  game->Joystick = EulerDegrees(0.0f, yaw, 0.0f) * direction;
}
