// PlayerControl: the character walks where it faces on a ground box, turns toward the stick,
// accelerates and brakes smoothly, falls with the world's gravity, counts the distance it really
// ran and drives "Speed"; the stick through the joystick moves it end to end.
#include <cmath>

#include <glm/geometric.hpp>

#include "PlayerTestScene.h"
#include "engine/Log.h"
#include "engine/graphics/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/JoystickSystem.h"
#include "player/PlayerComponent.h"
#include "player/PlayerControl.h"

namespace player_test {
namespace {

constexpr float kSkin = 0.08f;            // the controller's default skin width
constexpr float kStandY = 1.0f + kSkin;   // a 2-unit capsule standing on y = 0

struct MovementScene : PlayerTestScene {
  explicit MovementScene(glm::vec3 start = {0, kStandY, 0}, bool ground = true) {
    if (ground) {
      GameObject& g = engine.scene().CreateObject("Ground");
      g.transform().SetPosition({0, -0.5f, 0});
      g.AddComponent<BoxCollider>().size = {200, 1, 200};
    }
    GameObject& body = engine.scene().CreateObject("Player");
    body.transform().SetPosition(start);
    character = &body.AddComponent<PlayerComponent>();
    controller = &body.AddComponent<CharacterController>();
    animator = &body.AddComponent<Animator>();
    character->Char = controller;
    character->Anim = animator;
    game.Player = character;
    control.OnInit();
  }
  glm::vec3 At() const { return character->transform().position(); }
  float Yaw() const { return ToEulerDegrees(character->transform().rotation()).y; }
  // Full speed and facing at once, for tests about where and how far it walks.
  void Snappy() {
    control.AccelerationSmooth = 1.0f / kDt;
    control.RotationSmooth = 1.0f / kDt;
  }

  PlayerControl& control = AddSystem<PlayerControl>("PlayerControl");
  PlayerComponent* character = nullptr;
  CharacterController* controller = nullptr;
  Animator* animator = nullptr;
};

TEST(PlayerControl, InitPutsALookerOnTheCharacter) {
  MovementScene s;
  ASSERT_TRUE(s.control.looker);
  EXPECT_EQ(s.control.looker->gameObject().name, "Looker");
  EXPECT_EQ(s.control.looker->parent(), &s.character->transform());
  EXPECT_EQ(s.control.looker->localPosition(), glm::vec3(0.0f));
}

TEST(PlayerControl, WalksAlongTheStickAtTheUpgradeSpeedOnTheGround) {
  struct Case {
    glm::vec3 stick;
    int32_t speedLevel;
  };
  for (Case c : {Case{{1, 0, 0}, 0}, Case{{0, 0, -1}, 2}, Case{{-0.6f, 0, 0.8f}, 3}}) {
    MovementScene s;
    s.Snappy();
    s.player.speedLevel = c.speedLevel;
    float speed = s.playerConfig.moveSpeed[static_cast<size_t>(c.speedLevel)].effect;
    s.game.Joystick = c.stick;
    s.Frames(60);

    glm::vec3 walked = s.At() - glm::vec3(0, kStandY, 0);
    EXPECT_NEAR(speed, s.control.curSpeed, 1e-3f);
    EXPECT_NEAR(speed * 60 * kDt, glm::length(glm::vec2(walked.x, walked.z)), 0.01f) << "level " << c.speedLevel;
    EXPECT_NEAR(1.0f, glm::dot(glm::normalize(glm::vec3(walked.x, 0, walked.z)), c.stick), 1e-4f);
    EXPECT_NEAR(1.0f, glm::dot(s.character->transform().forward(), c.stick), 1e-4f);
    EXPECT_NEAR(kStandY, s.At().y, 0.01f) << "stays on the ground";
    EXPECT_TRUE(s.controller->isGrounded());
    EXPECT_NEAR(1.0f, s.animator->GetFloat("Speed"), 1e-4f);
  }
}

TEST(PlayerControl, AcceleratesAndTurnsAtTheSmoothingRates) {
  MovementScene s;
  s.game.Joystick = {1, 0, 0};  // a quarter turn to the right of where it faces
  s.Frames();
  EXPECT_NEAR(4.0f * kDt * 1.0f, s.control.curSpeed, 1e-5f) << "t = frame time x AccelerationSmooth";
  float firstYaw = s.Yaw();
  EXPECT_GT(firstYaw, 0.5f);
  EXPECT_LT(firstYaw, 3.0f) << "turns by t = frame time x RotationSmooth, not at once";
  // It walks where it faces, not where the stick points.
  EXPECT_GT(s.At().z, std::abs(s.At().x));

  s.Frames(59);
  EXPECT_NEAR(4.0f * (1.0f - std::pow(1.0f - kDt, 60.0f)), s.control.curSpeed, 1e-3f);
  EXPECT_NEAR(s.control.curSpeed / 4.0f, s.animator->GetFloat("Speed"), 1e-5f);
  EXPECT_GT(s.Yaw(), 45.0f);
  s.Frames(600);
  EXPECT_NEAR(90.0f, s.Yaw(), 0.1f);
  EXPECT_NEAR(4.0f, s.control.curSpeed, 1e-3f);
}

TEST(PlayerControl, BrakesSmoothlyAfterReleaseWithoutTurning) {
  MovementScene s;
  s.Snappy();
  s.game.Joystick = {0, 0, 1};
  s.Frames(30);
  ASSERT_NEAR(4.0f, s.control.curSpeed, 1e-3f);

  s.game.Joystick = glm::vec3(0.0f);
  glm::vec3 released = s.At();
  glm::quat facing = s.character->transform().rotation();
  s.Frames();
  EXPECT_NEAR(4.0f * (1.0f - 3.0f * kDt), s.control.curSpeed, 1e-4f) << "t = frame time x BrakeSmooth";
  s.Frames(59);
  EXPECT_NEAR(4.0f * std::pow(1.0f - 3.0f * kDt, 60.0f), s.control.curSpeed, 1e-3f);
  EXPECT_NEAR(s.control.curSpeed / 4.0f, s.animator->GetFloat("Speed"), 1e-5f);
  EXPECT_GT(s.At().z - released.z, 1.0f) << "it coasts on after the release";
  s.Frames(300);
  EXPECT_LT(s.control.curSpeed, 1e-3f);
  EXPECT_NEAR(0.0f, s.animator->GetFloat("Speed"), 1e-3f);
  glm::quat now = s.character->transform().rotation();
  EXPECT_NEAR(1.0f, std::abs(glm::dot(facing, now)), 1e-6f) << "no stick, no turning";
}

TEST(PlayerControl, FallsWithTheWorldsGravityCappedAtTwiceItAndLands) {
  {
    MovementScene s({0, 50, 0}, /*ground=*/false);
    s.engine.System<PhysicsWorld>().gravity = {0, -5, 0};
    s.Frames();
    EXPECT_NEAR(-5.0f * kDt, s.control.fallSpeed, 1e-5f);
    s.Frames(200);
    EXPECT_FLOAT_EQ(-10.0f, s.control.fallSpeed) << "capped at 2 g";
  }
  {
    MovementScene s({0, 4, 0});
    s.Frames(120);
    EXPECT_TRUE(s.controller->isGrounded());
    EXPECT_EQ(0.0f, s.control.fallSpeed);
    EXPECT_NEAR(kStandY, s.At().y, 0.01f);
  }
}

TEST(PlayerControl, RunDistanceCountsOnlyWhatTheCharacterReallyWalked) {
  MovementScene s;
  GameObject& wall = s.engine.scene().CreateObject("Wall");
  wall.transform().SetPosition({0, 1, 5.5f});  // near face at z = 5
  wall.AddComponent<BoxCollider>().size = {20, 2, 1};
  s.Snappy();
  s.player.runDist = 12.0f;  // carried over from earlier runs
  s.game.Joystick = {0, 0, 1};

  s.Frames(30);  // 2 units at 4 per second, still short of the wall
  EXPECT_NEAR(12.0f + 2.0f, s.player.runDist, 0.01f);
  s.Frames(120);  // reaches the wall after 4 - 0.5 - skin units and keeps pressing into it
  float atWall = 5.0f - 0.5f - kSkin;
  EXPECT_NEAR(atWall, s.At().z, 0.02f);
  EXPECT_NEAR(12.0f + atWall, s.player.runDist, 0.03f);
}

TEST(PlayerControl, ASpeedLevelBeyondTheTableIsReportedOnceAndStopsTheWalk) {
  LogCapture log;
  MovementScene s;
  s.Snappy();
  s.player.speedLevel = 4;  // the table has rows 0 to 3
  s.game.Joystick = {0, 0, 1};
  s.Frames(10);
  EXPECT_NEAR(0.0f, s.At().z, 1e-4f);
  EXPECT_EQ(0.0f, s.control.curSpeed);
  EXPECT_EQ(0.0f, s.player.runDist);
  int errors = 0;
  for (const auto& line : log.lines())
    if (line.level == LogLevel::Error && line.text.find("moveSpeed") != std::string::npos) ++errors;
  EXPECT_EQ(1, errors);

  s.player.speedLevel = 1;  // back inside the table: it walks again
  s.Frames(10);
  EXPECT_GT(s.At().z, 0.5f);
}

TEST(PlayerControl, ADragOnTheScreenWalksTheCharacterThroughTheJoystick) {
  MovementScene s;
  JoystickSystem& stick = s.AddSystem<JoystickSystem>("JoystickSystem");
  stick.cameraYAngle = 90.0f;  // the camera looks along +X
  stick.OnInit();
  s.Snappy();

  s.input().InjectPointerDown({540, 500});
  s.Frames();
  s.input().InjectPointerMove({540, 800});
  s.Frames(60);
  EXPECT_GT(s.At().x, 3.0f) << "up the screen walks along the camera's view";
  EXPECT_NEAR(0.0f, s.At().z, 0.1f);

  s.input().InjectPointerUp();
  s.Frames(300);
  EXPECT_LT(s.control.curSpeed, 1e-3f);
}

}  // namespace
}  // namespace player_test
