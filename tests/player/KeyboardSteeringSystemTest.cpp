// Keys steer like the joystick: WASD and the arrows write GameData.Joystick, turned by the
// joystick's camera yaw; without a key the joystick's direction stands.
#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "engine/input/Input.h"
#include "player/JoystickSystem.h"
#include "player/KeyboardSteeringSystem.h"
#include "support/Matchers.h"

namespace {

// Holds and releases keys frame by frame beside an idle joystick and checks the direction in the
// game data, first for single and paired keys, then with a turned camera and under the control
// block.
TEST(KeyboardSteering, HeldKeysWriteTheJoystickDirection) {
  player_test::PlayerTestScene scene;
  auto& joystick = scene.AddSystem<JoystickSystem>("Joystick");
  auto& keys = scene.AddSystem<KeyboardSteeringSystem>("Keys");
  joystick.OnInit();
  keys.OnInit();
  Input& input = scene.engine.System<Input>();
  // A and the up arrow add up to {-1, 0, 1}, which is 1.41 long; scaled to unit length each part
  // is 0.707. A and D cancel out to zero.
  const float d = 0.70710678f;
  struct Case {
    std::vector<Key> held;
    glm::vec3 direction;
  };
  for (const Case& c : {Case{{Key::W}, {0, 0, 1}}, Case{{Key::DownArrow}, {0, 0, -1}}, Case{{Key::D}, {1, 0, 0}},
                        Case{{Key::A, Key::UpArrow}, {-d, 0, d}}, Case{{Key::A, Key::D}, {0, 0, 0}}}) {
    for (Key k : c.held) input.InjectKey(k, true);
    scene.engine.Tick(1.0f / 60.0f);
    EXPECT_THAT(scene.game.Joystick, VecNear(c.direction)) << "case with " << c.held.size() << " keys";
    for (Key k : c.held) input.InjectKey(k, false);
    scene.engine.Tick(1.0f / 60.0f);
    EXPECT_THAT(scene.game.Joystick, VecNear(glm::vec3(0.0f))) << "released keys leave the joystick's direction";
  }

  joystick.cameraYAngle = 90.0f;  // the screen's up is the world's +X
  input.InjectKey(Key::W, true);
  scene.engine.Tick(1.0f / 60.0f);
  EXPECT_THAT(scene.game.Joystick, VecNear({1, 0, 0}));
  scene.game.ControlBlock = true;
  // W is still held and the last frame left {1, 0, 0}. Clearing it by hand means that a direction
  // found after the tick can only come from the keys.
  scene.game.Joystick = glm::vec3(0.0f);
  scene.engine.Tick(1.0f / 60.0f);
  EXPECT_THAT(scene.game.Joystick, VecNear(glm::vec3(0.0f))) << "a control block ignores keys too";
}

}  // namespace
