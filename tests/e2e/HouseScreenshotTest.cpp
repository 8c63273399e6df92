// The open house as the player sees it: the recorded house session
// (replays/house-first-room.replay) played into a hidden window, and its last frame read back
// with the character inside the first room: the room's level-1 floor shows where the house
// stood on its bare stone plinth before, and the bought bed stands in it.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cstdlib>

#include "GameRun.h"
#include "app/InputReplay.h"
#include "app/WindowedRun.h"
#include "buildings/BedComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "engine/graphics/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "support/TempFolder.h"
#include "world/CameraPointComponent.h"

namespace e2e_test {
namespace {

constexpr const char* kReplay = FROSTFIRE_TESTS_DIR "/e2e/replays/house-first-room.replay";

TEST(HouseScreenshot, TheOpenHouseShowsItsFloorAndTheBoughtBed) {
  if (!WindowUnavailableReason().empty()) GTEST_SKIP() << WindowUnavailableReason();
  TempFolder folder;
  GameRun run;
  InputReplay replay = InputReplay::Load(kReplay);
  WindowedRunOptions options;
  options.frames = static_cast<int64_t>(replay.lastFrame() + 30 - run.engine().time().frameCount());
  options.screenshot = folder / "shot.png";
  options.replay = &replay;
  options.fixedDt = kDt;
  options.hidden = true;
  options.vsync = false;
  if (RunWindowed(run.engine(), options) != 0 || !std::filesystem::exists(options.screenshot))
    GTEST_SKIP() << "no window here";
  if (const char* dump = std::getenv("FROSTFIRE_TEST_DUMP"))
    std::filesystem::copy_file(options.screenshot, std::string(dump) + "/house.png",
                               std::filesystem::copy_options::overwrite_existing);
  int width = 0, height = 0;
  const std::vector<uint8_t> rgba = ReadPng(options.screenshot, width, height);

  // NOTE: the run ended with the game told to quit, so the scene is asked directly.
  Scene& scene = run.engine().scene();
  const Camera& camera = *scene.FindObjectOfType<CameraPointComponent>()->camera;
  HouseComponent& house = *scene.FindObjectOfType<HouseComponent>();
  ASSERT_EQ(house.house->level, 1) << "the session opened the house";
  auto colour = [&](glm::vec3 world, glm::ivec3& c) {
    const glm::vec3 p = camera.WorldToScreenPoint(world);
    const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);
    if (p.z <= 0.0f || x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    c = {rgba[i], rgba[i + 1], rgba[i + 2]};
    return true;
  };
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
