// The following camera: follow, showing an object with a height factor, and shakes.
#include "world/GameCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "WorldScene.h"
#include "data/GameData.h"
#include "engine/graphics/Camera.h"
#include "player/PlayerComponent.h"
#include "support/Matchers.h"
#include "world/CameraPointComponent.h"
#include "world/SignalCameraShake.h"
#include "world/SignalShowObject.h"

namespace world_test {
namespace {

// The tests count one world.Frame() as this long, so 60 frames are one second.
constexpr float kDt = 1.0f / 60.0f;
const glm::vec3 kOffset{0.0f, 10.0f, -8.0f};

// A rig at the origin (rig node, shake node, camera 10 up and 8 back), a character at x = 12
// and an object to show far ahead.
class GameCameraTest : public ::testing::Test {
 protected:
  WorldScene world;
  GameCamera& camera = world.AddSystem<GameCamera>("GameCamera");
  GameObject& rig = world.engine().scene().CreateObject("Rig");
  CameraPointComponent& point = rig.AddComponent<CameraPointComponent>();
  // The shake node sits between rig and camera, so following moves the rig, shaking moves this
  // node and the height factor moves the camera's local offset, and each can be measured apart
  // from the others.
  GameObject& shaker = world.engine().scene().CreateObject("Shaker", &rig.transform());
  GameObject& view = world.engine().scene().CreateObject("Camera", &shaker.transform());
  GameObject& character = world.engine().scene().CreateObject("Player");
  GameObject& campfire = world.engine().scene().CreateObject("Campfire");

  void SetUp() override {
    point.shaker = &shaker.transform();
    point.camera = &view.AddComponent<Camera>();
    view.transform().SetLocalPosition(kOffset);
    character.transform().SetPosition({12, 0, 0});
    campfire.transform().SetPosition({0, 0, 30});
    world.Start();
    // The character is assigned after Start, with the rig still at the origin, so the first Frame
    // of a test is the first step of following.
    world.game().Player = &character.AddComponent<PlayerComponent>();
  }

  glm::vec3 RigPosition() const { return rig.transform().position(); }
  glm::vec3 Offset() const { return view.transform().localPosition(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame();
  }
};

TEST_F(GameCameraTest, FollowsTheCharacterAndStaysWithoutOne) {
  EXPECT_EQ(world.game().cam.get(), &point);
  Frames(1);
  // Each frame covers 5 * kDt, a twelfth, of the remaining distance, so the first step from 0
  // towards 12 is 1. After 121 frames about 0.0003 is left, within the tolerance below.
  EXPECT_THAT(RigPosition(), VecNear({12 * 5 * kDt, 0, 0}, 1e-4f));
  Frames(120);
  EXPECT_THAT(RigPosition(), VecNear({12, 0, 0}, 1e-3f));

  world.engine().DestroyImmediate(character);
  glm::vec3 before = RigPosition();
  Frames(10);
  // Exact equality is meant: without a character the rig must not move at all, not even drift.
  EXPECT_EQ(RigPosition(), before);
}

TEST_F(GameCameraTest, ShowingRaisesTheOffsetByItsFactorForThreeSeconds) {
  Signals::Get<SignalShowObject>().Dispatch(&campfire.transform(), 2.0f);
  Frames(1);
  // The step is 5 * kDt / 5, a sixtieth of the distance, which brings the rig from 0 to 0.5 on its
  // way to z = 30.
  EXPECT_EQ(RigPosition(), glm::vec3(0, 0, 30) * (5 * kDt / 5)) << "the showing approaches five times slower";
  Frames(59);
  EXPECT_THAT(Offset(), VecNear(kOffset * 2.0f, 0.1f));

  // 1 + 59 + 110 frames make 170, just short of the 180 that fill three seconds; the 15 frames
  // further down pass that limit.
  Frames(110);  // 2.83 s into the showing
  ASSERT_TRUE(camera.ShowObj);
  EXPECT_GT(RigPosition().z, 20.0f);
  EXPECT_NEAR(RigPosition().x, 0.0f, 1e-4f) << "the character is not followed while showing";

  Frames(15);
  EXPECT_FALSE(camera.ShowObj);
  EXPECT_EQ(camera.showCameraHeigth, 1.0f);
  Frames(60);
  EXPECT_THAT(Offset(), VecNear(kOffset, 0.1f));
  // The rig starts again near x = 0, and 60 frames at a twelfth each shrink the gap of 12 to less
  // than 0.1.
  EXPECT_GT(RigPosition().x, 11.0f) << "following again";
}

TEST_F(GameCameraTest, ANewRequestReplacesTheRunningShowing) {
  Signals::Get<SignalShowObject>().Dispatch(&campfire.transform(), 2.0f);
  Frames(120);
  Signals::Get<SignalShowObject>().Dispatch(&character.transform(), 1.5f);
  EXPECT_EQ(camera.ShowObj.get(), &character.transform());
  // The first showing had one second left after 120 frames. The timer must hold the full time
  // again, not the rest and not the sum, and no frame has run since the dispatch, so it compares
  // exactly.
  EXPECT_EQ(camera.showTimer, GameCamera::kShowTime);
  Frames(60);
  EXPECT_THAT(Offset(), VecNear(kOffset * 1.5f, 0.1f));
}

TEST_F(GameCameraTest, ADestroyedShownObjectEndsTheShowingAtOnce) {
  Signals::Get<SignalShowObject>().Dispatch(&campfire.transform(), 2.0f);
  Frames(30);
  world.engine().DestroyImmediate(campfire);
  // The position is taken after the object is destroyed and before the next frame, so the expected
  // step is an ordinary follow step from wherever the showing had brought the rig.
  glm::vec3 before = RigPosition();
  Frames(1);
  EXPECT_THAT(RigPosition(), VecNear(before + (glm::vec3(12, 0, 0) - before) * (5 * kDt), 1e-4f))
      << "following resumes in the same frame";
  EXPECT_FALSE(camera.ShowObj);
  EXPECT_EQ(camera.showCameraHeigth, 1.0f);
  Frames(60);
  EXPECT_THAT(Offset(), VecNear(kOffset, 0.1f)) << "the offset goes back to normal";
}

TEST_F(GameCameraTest, AShakeFadesOutOverItsTime) {
  Signals::Get<SignalCameraShake>().Dispatch(0.5f, 1.0f);
  float strongest = 0.0f;
  int frames = 0;
  // The limit of 120 frames, two seconds, turns a shake that never ends into a failed check on its
  // duration instead of a test that hangs.
  while (world.engine().routineCount() > 0 && frames < 120) {
    world.Frame();
    ++frames;
    strongest = std::max(strongest, glm::length(shaker.transform().localPosition()));
  }
  EXPECT_GT(strongest, 0.5f);
  EXPECT_LE(strongest, 1.0f + 1e-4f);
  // Six steps of 0.1 s (10 x 0.5 + 1), each wait lasting at least 0.1 s.
  EXPECT_GE(frames * kDt, 0.5f);
  EXPECT_LE(frames * kDt, 0.8f);
  Frames(10);  // the last step's tween arrives
  EXPECT_LE(glm::length(shaker.transform().localPosition()), 0.2f + 1e-4f) << "left at its last, small offset";
}

TEST_F(GameCameraTest, AShakesStrengthFallsWithinItsEnvelopeAndEndsAtRest) {
  const float time = 0.5f, magnitude = 0.25f;
  Signals::Get<SignalCameraShake>().Dispatch(time, magnitude);
  const double start = world.engine().time().time();
  while (world.engine().routineCount() > 0) {
    world.Frame();
    const float elapsed = static_cast<float>(world.engine().time().time() - start);
    // A step aims at the strength of its moment and the tween runs one step behind.
    const float envelope = magnitude * std::max(0.0f, 1.0f - elapsed / time + 2.0f * 0.1f / time);
    // With time 0.5 and magnitude 0.25 the allowance for the lag adds 0.4 to the factor: the bound
    // is 0.2 at 0.3 s and reaches 0 at 0.7 s.
    EXPECT_LE(glm::length(shaker.transform().localPosition()), envelope + 1e-4f) << "at " << elapsed << " s";
    ASSERT_LT(elapsed, 2.0f);
  }
  // Seven frames are about 0.117 s, just longer than a step of 0.1 s.
  Frames(7);  // the last step's tween arrives
  EXPECT_EQ(shaker.transform().localPosition(), glm::vec3(0.0f)) << "the shake node is back at rest";
}

TEST_F(GameCameraTest, ShakesRunSideBySideAndAShakeWithoutTimeIsOneStep) {
  Signals::Get<SignalCameraShake>().Dispatch(1.0f, 0.5f);
  Signals::Get<SignalCameraShake>().Dispatch(-1.0f, 0.5f);
  // Both routines are counted before any frame has run, so a second shake joins the first instead
  // of replacing it, even with a negative time.
  EXPECT_EQ(world.engine().routineCount(), 2u);
  Frames(12);
  EXPECT_EQ(world.engine().routineCount(), 1u) << "the one without time stopped after one step";
  // 12 + 36 frames are 0.8 s, inside the first shake's one second; the 60 after them bring it to
  // 1.8 s, well past its end.
  Frames(36);  // 0.8 s
  EXPECT_EQ(world.engine().routineCount(), 1u) << "the one-second shake still runs";
  Frames(60);
  EXPECT_EQ(world.engine().routineCount(), 0u);
}

TEST_F(GameCameraTest, TheRigCanPutItsCameraBackWhereItStarted) {
  // SetUp placed the camera before Start, and the rig has kept that local position and rotation as
  // the place to go back to.
  EXPECT_EQ(point.pos, kOffset);
  view.transform().SetLocalPosition({1, 2, 3});
  view.transform().SetLocalEulerAngles({0, 90, 0});
  // A time of 0 puts the camera back within the call, so no frame is needed before the checks.
  // With 0.5 s the move needs frames, and 40 of them are about 0.67 s.
  point.Back(0.0f);
  EXPECT_EQ(Offset(), kOffset);
  EXPECT_EQ(view.transform().localRotation(), point.rot);

  view.transform().SetLocalPosition({1, 2, 3});
  point.Back(0.5f);
  EXPECT_EQ(Offset(), glm::vec3(1, 2, 3)) << "tweened, not at once";
  Frames(40);
  EXPECT_THAT(Offset(), VecNear(kOffset, 1e-3f));
}

}  // namespace
}  // namespace world_test
