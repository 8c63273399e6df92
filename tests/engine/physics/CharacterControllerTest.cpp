// CharacterController: walls stop it, it slides along them, it stands on ground, triggers never
// block it, and it leaves solids it was put into.
#include <cmath>

#include "PhysicsTestScene.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "support/PrintCase.h"

namespace {

constexpr float kSkin = 0.08f;  // the default skin width
constexpr float kNear = 0.01f;  // how close the sweeps stop to where they should

class CharacterControllerTest : public PhysicsScene {
 protected:
  CharacterController& Walker(glm::vec3 position) {
    GameObject& g = Object("Walker", position);
    return g.AddComponent<CharacterController>();
  }
  // A flat box whose top is at y = 0.
  void Ground(float size = 20.0f) { Box(Object("Ground", {0, -0.5f, 0}), {size, 1, size}); }
  // Falls and walks like the game's player: gravity added to the move while not grounded.
  void Fall(CharacterController& c, int frames) {
    float fallSpeed = 0.0f;
    for (int i = 0; i < frames; ++i) {
      float g = physics().gravity.y;
      fallSpeed = c.isGrounded() ? 0.0f : std::max(fallSpeed + 0.02f * g, 2.0f * g);
      c.Move({0, fallSpeed * 0.02f, 0});
      Step();
    }
  }
  glm::vec3 At(const CharacterController& c) const { return c.transform().position(); }
};

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
  Box(Object("Wall", {0, 1, 3}), {10, 2, 1});  // near face at z = 2.5
  CharacterController& c = Walker({0, 1, 0});
  Step();

  c.Move({0, 0, 5});
  EXPECT_NEAR(At(c).z, 2.5f - 0.5f - kSkin, kNear);
  for (int i = 0; i < 10; ++i) c.Move({0, 0, 1});
  c.Move({0, 0, 50});  // a long move does not tunnel through either
  EXPECT_NEAR(At(c).z, 2.5f - 0.5f - kSkin, kNear);

  // Walking diagonally into the wall keeps the part along it.
  c.Move({1, 0, 1});
  EXPECT_NEAR(At(c).x, 1.0f, kNear);
  EXPECT_NEAR(At(c).z, 2.5f - 0.5f - kSkin, kNear);
  EXPECT_NEAR(At(c).y, 1.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, ScaleGrowsTheCapsule) {
  Box(Object("Wall", {0, 1, 5}), {10, 2, 1});  // near face at z = 4.5
  CharacterController& c = Walker({0, 1, 0});
  c.transform().SetLocalScale(glm::vec3(2.0f));
  c.Move({0, 0, 10});
  EXPECT_NEAR(At(c).z, 4.5f - 1.0f - kSkin, kNear);
}

TEST_F(CharacterControllerTest, AnInsideCornerStopsItOutsideBothWalls) {
  Box(Object("North", {0, 1, 3}), {10, 2, 1});  // face at z = 2.5
  Box(Object("East", {3, 1, 0}), {1, 2, 10});   // face at x = 2.5
  CharacterController& c = Walker({0, 1, 0});
  c.Move({5, 0, 3});
  c.Move({3, 0, 5});
  EXPECT_NEAR(At(c).x, 2.5f - 0.5f - kSkin, kNear);
  EXPECT_NEAR(At(c).z, 2.5f - 0.5f - kSkin, kNear);
}

TEST_F(CharacterControllerTest, StandsOnGroundAndFallsWhenItWalksOffIt) {
  Ground(10.0f);
  CharacterController& c = Walker({0, 3, 0});
  EXPECT_FALSE(c.isGrounded());
  Fall(c, 60);
  EXPECT_TRUE(c.isGrounded());
  EXPECT_NEAR(At(c).y, 1.0f + kSkin, kNear);

  c.Move({2, 0, 0});  // no vertical part: still on the ground
  EXPECT_TRUE(c.isGrounded());
  c.Move({0, 0, 0});
  EXPECT_TRUE(c.isGrounded());
  EXPECT_NEAR(At(c).y, 1.0f + kSkin, kNear);
  c.Move({0, 0.5f, 0});  // going up is not standing
  EXPECT_FALSE(c.isGrounded());
  Fall(c, 30);
  EXPECT_TRUE(c.isGrounded());

  c.Move({10, 0, 0});  // past the edge at x = 5
  EXPECT_FALSE(c.isGrounded());
  Fall(c, 30);
  EXPECT_LT(At(c).y, 0.0f);
}

// A ramp rising along +z from z = 2, as steep as `degrees`.
struct SlopeCase {
  float degrees;
  bool climbs;
};
void PrintTo(const SlopeCase& c, std::ostream* os) {
  *os << c.degrees << " degrees, " << (c.climbs ? "climbs" : "stays below");
}

class ControllerOnSlope : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ControllerOnSlope, ClimbsOnlySlopesWithinItsLimit) {
  Ground();
  float angle = glm::radians(GetParam().degrees);
  glm::vec3 normal(0, std::cos(angle), -std::sin(angle));
  GameObject& ramp = Object("Ramp", glm::vec3(0, 0, 2) - normal * 0.5f);
  ramp.transform().SetEulerAngles({-GetParam().degrees, 0, 0});
  Box(ramp, {4, 1, 20});
  CharacterController& c = Walker({0, 1.2f, 0});
  Fall(c, 10);
  float startY = At(c).y;
  for (int i = 0; i < 80; ++i) {
    c.Move({0, 0, 0.1f});
    Fall(c, 1);
  }
  if (GetParam().climbs) {
    EXPECT_GT(At(c).y, startY + 1.0f);
  } else {
    EXPECT_NEAR(At(c).y, startY, 0.05f);
    EXPECT_LT(At(c).z, 2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, ControllerOnSlope,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{35.0f, true},
                                           SlopeCase{60.0f, false}, SlopeCase{80.0f, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) {
                           return "Degrees" + std::to_string(static_cast<int>(info.param.degrees));
                         });

TEST_F(CharacterControllerTest, TriggersNeverBlockItAndReportAtTheNextStep) {
  GameObject& zone = Object("Zone", {0, 1, 3});
  Box(zone, {10, 2, 1}, true);
  Log(zone);
  CharacterController& c = Walker({0, 1, 0});
  Log(c.gameObject());
  Step();

  c.Move({0, 0, 3});
  EXPECT_NEAR(At(c).z, 3.0f, 1e-4f);
  EXPECT_TRUE(trace.empty());
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Zone TriggerEnter Walker", "Walker TriggerEnter Zone"}));
}

// Spawned overlapping a solid, the controller is pushed out along the shortest way.
struct InsideCase : test_support::NamedCase {
  bool sphere;  // a sphere collider, else a box
};

class ControllerInside : public CharacterControllerTest, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(ControllerInside, LeavesTheSolidItWasPutInto) {
  GameObject& rock = Object("Rock", {0, 0, 0});
  if (GetParam().sphere) Sphere(rock, 1.0f);
  else Box(rock, {2, 4, 4});
  CharacterController& c = Walker({0.6f, 0, 0});
  c.Move({0, 0, 0});
  EXPECT_GE(At(c).x, 1.0f + 0.5f + kSkin - kNear);
  EXPECT_NEAR(At(c).z, 0.0f, 1e-3f);
  EXPECT_TRUE(physics().OverlapSphere(At(c), 0.45f, QueryTarget::Solids).size() <= 1u);  // itself only
}

INSTANTIATE_TEST_SUITE_P(Physics, ControllerInside,
                         ::testing::Values(InsideCase{"Box", false}, InsideCase{"Sphere", true}),
                         test_support::CaseName());

TEST_F(CharacterControllerTest, VelocityIsWhatTheMovesOfTheLastFrameAchieved) {
  Box(Object("Wall", {0, 1, 3}), {10, 2, 1});
  CharacterController& c = Walker({0, 1, 0});
  Step();
  c.Move({0.1f, 0, 0});
  c.Move({0.1f, 0, 0});
  EXPECT_NEAR(c.velocity().x, 10.0f, 1e-3f);  // 0.2 in a frame of 0.02 s
  Step();
  c.Move({0, 0, 10});  // blocked after 1.42
  EXPECT_NEAR(c.velocity().x, 0.0f, 0.01f);
  EXPECT_NEAR(c.velocity().z, (2.5f - 0.5f - kSkin) / 0.02f, kNear / 0.02f);
}

TEST_F(CharacterControllerTest, MovingADisabledControllerDoesNothingAndSaysSo) {
  CharacterController& c = Walker({0, 1, 0});
  c.SetEnabled(false);
  LogCapture log;
  c.Move({1, 0, 0});
  EXPECT_EQ(At(c), glm::vec3(0, 1, 0));
  EXPECT_TRUE(log.Contains("Walker", LogLevel::Warning));
}

}  // namespace
