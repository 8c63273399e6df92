// The open house as the player sees it: the recorded house session
// (replays/house-first-room.replay) played into a hidden window, and its last frame read back
// with the character inside the first room: the room's level-1 floor shows where the house
// stood on its bare stone plinth before, and the bought bed stands in it.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include "WindowShot.h"
#include "buildings/BedComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseRoomComponent.h"

namespace e2e_test {

using test_support::GameRun;

namespace {

constexpr const char* kReplay = FROSTFIRE_TESTS_DIR "/e2e/replays/house-first-room.replay";

TEST(HouseScreenshot, TheOpenHouseShowsItsFloorAndTheBoughtBed) {
  if (!WindowUnavailableReason().empty()) GTEST_SKIP() << WindowUnavailableReason();
  GameRun run;
  InputReplay replay = InputReplay::Load(kReplay);
  const int64_t frames = static_cast<int64_t>(replay.lastFrame() + 30 - run.engine().time().frameCount());
  const WindowShot shot = PlayInWindow(run, frames, &replay, "house");
  if (!shot.taken) GTEST_SKIP() << "no window here";
  Scene& scene = run.engine().scene();
  const Camera& camera = SceneCamera(run);
  HouseComponent& house = *scene.FindObjectOfType<HouseComponent>();
  ASSERT_EQ(house.house->level, 1) << "the session opened the house";
  auto colour = [&](glm::vec3 world, glm::ivec3& c) { return shot.At(camera, world, c); };
  // Bare floor of the first room, clear of its furnishings: warm brown boards, not the grey
  // stone of a locked house nor snow.
  glm::ivec3 floor{0};
  ASSERT_TRUE(colour(house.transform().TransformPoint({1.0f, 0.11f, -3.1f}), floor)) << "the room is in view";
  EXPECT_GT(floor.x, floor.z + 20) << "boards: " << floor.x << ", " << floor.y << ", " << floor.z;
  EXPECT_LT(floor.x, 170) << "boards: " << floor.x << ", " << floor.y << ", " << floor.z;
  // The bought bed's blanket (grade 1: grey blue) on its mattress.
  BedComponent& bed = *house.rooms.at(0)->beds.at(0);
  glm::ivec3 blanket{0};
  ASSERT_TRUE(colour(bed.transform().TransformPoint({0.0f, 0.56f, -0.35f}), blanket)) << "the bed is in view";
  EXPECT_GT(blanket.z, blanket.x) << "blanket: " << blanket.x << ", " << blanket.y << ", " << blanket.z;
}

}  // namespace
}  // namespace e2e_test

#endif
