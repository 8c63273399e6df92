// The open house as the player sees it: the recorded house session
// (replays/house-first-room.replay) played into a hidden window, and its last frame read back
// with the character inside the first room: the room's level-1 floor shows where the house
// stood on its bare stone plinth before, and the bought bed stands in it. Then the house at its
// third level, furnished, with its roof's snow seen inside and outside a warm circle.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include "WindowShot.h"
#include "buildings/BedComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "data/RoomData.h"
#include "framework/Bootstrap.h"
#include "player/PlayerComponent.h"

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

// Snow is near white; the thawed roof shows its shingles, warm and much darker.
bool Snowy(glm::ivec3 c) { return c.x > 180 && c.y > 180 && c.z > 180; }

TEST(HouseScreenshot, TheRoofThawsWhereTheGroundDoesAndTheFurnishedRoomsShowTheirGrade) {
  if (!WindowUnavailableReason().empty()) GTEST_SKIP() << WindowUnavailableReason();
  GameRun run;
  // The opening campfire at its level 2 (its warm circle takes in the house's left front), the
  // first one still at level 1 (its circle stays short of the house's right front); the house at
  // level 3 with every room cleaned and furnished in the top grade.
  PlayerData& player = run.player();
  player.campFires.at(0)->level = 1;
  player.campFires.at(1)->level = 2;
  player.house->level = 3;
  for (auto& room : player.house->rooms) {
    for (auto* pieces : {&room->beds, &room->windows, &room->chairs, &room->tables, &room->wardrobes, &room->pedestals,
                         &room->recreations})
      for (auto& grade : *pieces) grade = EnviromentLevelType::Hard;
    for (float& heap : room->trash) heap = 0.0f;
  }
  run.bootstrap().SaveGame();
  run.engine().LoadSceneNow(0);
  run.Frames(2);
  Scene& scene = run.engine().scene();
  HouseComponent& house = *scene.FindObjectOfType<HouseComponent>();
  ASSERT_EQ(house.house->level, 3);
  // The character in front of the entrance, so the camera looks over the front wall.
  PlayerComponent& character = *scene.FindObjectOfType<PlayerComponent>();
  character.transform().SetPosition(house.transform().TransformPoint({0.0f, 0.0f, -6.5f}));
  const WindowShot shot = PlayInWindow(run, 300, nullptr, "house-furnished");
  if (!shot.taken) GTEST_SKIP() << "no window here";
  const Camera& camera = SceneCamera(run);
  auto colour = [&](glm::vec3 local) {
    glm::ivec3 c{0};
    EXPECT_TRUE(shot.At(camera, house.transform().TransformPoint(local), c)) << "in view: " << local.x << ", " << local.z;
    return c;
  };
  // The eave over each front wall, a little outside the wall's line, on its snow's top.
  const glm::ivec3 warmSide = colour({-2.8f, 1.38f, -4.35f});
  const glm::ivec3 coldSide = colour({2.8f, 1.38f, -4.35f});
  EXPECT_FALSE(Snowy(warmSide)) << "thawed roof: " << warmSide.x << ", " << warmSide.y << ", " << warmSide.z;
  EXPECT_GT(warmSide.x, warmSide.z) << "shingles: " << warmSide.x << ", " << warmSide.y << ", " << warmSide.z;
  EXPECT_TRUE(Snowy(coldSide)) << "snow on the roof: " << coldSide.x << ", " << coldSide.y << ", " << coldSide.z;
  // The first room's bed in its top grade: the blanket of the richest cloth, deep blue.
  BedComponent& bed = *house.rooms.at(0)->beds.at(0);
  glm::ivec3 blanket{0};
  ASSERT_TRUE(shot.At(camera, bed.transform().TransformPoint({0.0f, 0.56f, -0.35f}), blanket)) << "the bed is in view";
  EXPECT_GT(blanket.z, blanket.x + 30) << "blanket: " << blanket.x << ", " << blanket.y << ", " << blanket.z;
}

}  // namespace
}  // namespace e2e_test

#endif
