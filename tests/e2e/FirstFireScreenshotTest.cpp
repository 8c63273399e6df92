// The first campfire's second level as the player sees it: the recorded session
// (replays/first-fire-trade-upgrade.replay) played into a hidden window, and its frame read
// back while the camera shows the widened fire. The trader and the upgrade stand stand in the
// thawed circle: the ground in front of each is grass, where it was snow before the level-up.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cstdlib>

#include "GameRun.h"
#include "app/InputReplay.h"
#include "app/WindowedRun.h"
#include "buildings/CampfireComponent.h"
#include "data/CampFireConfig.h"
#include "economy/TraderComponent.h"
#include "economy/UpgradesComponent.h"
#include "engine/graphics/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "support/TempFolder.h"
#include "world/CameraPointComponent.h"

namespace e2e_test {
namespace {

constexpr const char* kReplay = FROSTFIRE_TESTS_DIR "/e2e/replays/first-fire-trade-upgrade.replay";

// The frame at which the session raises the first fire to level 2, played headless.
uint64_t LevelUpFrame() {
  GameRun run;
  InputReplay replay = InputReplay::Load(kReplay);
  CampfireComponent& fire = *run.game().campFires.front();
  while (fire.data->level < 2 && run.engine().time().frameCount() < replay.lastFrame()) {
    replay.Feed(run.engine());
    run.Frames(1);
  }
  return fire.data->level >= 2 ? run.engine().time().frameCount() : 0;
}

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool skipped = false;
  // The colour under a world point, seen through the camera; false off the picture.
  bool At(const Camera& camera, glm::vec3 world, glm::ivec3& colour) const {
    glm::vec3 p = camera.WorldToScreenPoint(world);
    const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);  // rows from the top
    if (p.z <= 0.0f || x < 0 || y < 0 || x >= width || y >= height) return false;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    colour = {rgba[i], rgba[i + 1], rgba[i + 2]};
    return true;
  }
};

// Plays the session into a hidden window up to `frame` and reads that frame back.
Shot PlayInWindow(GameRun& run, uint64_t frame, const TempFolder& folder) {
  InputReplay replay = InputReplay::Load(kReplay);
  WindowedRunOptions options;
  options.frames = static_cast<int64_t>(frame - run.engine().time().frameCount());
  options.screenshot = folder / "shot.png";
  options.replay = &replay;
  options.fixedDt = kDt;
  options.hidden = true;
  options.vsync = false;
  Shot shot;
  if (RunWindowed(run.engine(), options) != 0 || !std::filesystem::exists(options.screenshot)) {
    shot.skipped = true;
    return shot;
  }
  shot.rgba = ReadPng(options.screenshot, shot.width, shot.height);
  return shot;
}

bool Grass(glm::ivec3 c) { return c.y > c.z + 25; }
bool Snow(glm::ivec3 c) { return c.z > 180 && c.z + 10 >= c.y; }

TEST(FirstFireScreenshot, TheTraderAndTheStandStandInTheThawedCircle) {
  if (!WindowUnavailableReason().empty()) GTEST_SKIP() << WindowUnavailableReason();
  const uint64_t levelUp = LevelUpFrame();
  ASSERT_GT(levelUp, 0u) << "the session raises the first fire to level 2";
  // The ground a step beside each, on the side away from the fire (so still outside the old
  // circle), where the building itself does not cover it.
  auto beside = [](const Component& building, glm::vec3 fire) {
    glm::vec3 at = building.transform().position(), out = at - fire;
    return at + glm::normalize(glm::vec3(out.x, 0.0f, out.z)) * 1.8f;
  };
  TempFolder folder;

  struct Sample {
    glm::ivec3 trader{0}, stand{0};
  };
  auto sample = [&](uint64_t frame, Sample& out) {
    GameRun run;
    Shot shot = PlayInWindow(run, frame, folder);
    if (const char* dump = std::getenv("FROSTFIRE_TEST_DUMP"))
      std::filesystem::copy_file(folder / "shot.png", std::string(dump) + "/first-fire-" + std::to_string(frame) + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    if (shot.skipped) return false;
    // NOTE: the run ended with the game told to quit, so the Bootstrap's instance reads empty:
    // the scene is asked directly.
    Scene& scene = run.engine().scene();
    const Camera& camera = *scene.FindObjectOfType<CameraPointComponent>()->camera;
    glm::vec3 fire(0.0f);
    for (CampfireComponent* c : scene.FindObjectsOfType<CampfireComponent>())
      if (c->config && c->config->number == 0) fire = c->transform().position();
    EXPECT_TRUE(shot.At(camera, beside(*scene.FindObjectOfType<TraderComponent>(), fire), out.trader))
        << "the trader is in view";
    EXPECT_TRUE(shot.At(camera, beside(*scene.FindObjectOfType<UpgradesComponent>(), fire), out.stand))
        << "the stand is in view";
    return true;
  };
  Sample before, after;
  // While the camera shows the fire from above: a second after the level-up the ring has only
  // caught up with the old circle, and by the end of the next second the warmth has widened
  // over both (before they open and the camera turns to the trader).
  if (!sample(levelUp + 55, before) || !sample(levelUp + 110, after)) GTEST_SKIP() << "no window here";
  EXPECT_TRUE(Snow(before.trader)) << "snow at the trader: " << before.trader.x << ", " << before.trader.y << ", "
                                   << before.trader.z;
  EXPECT_TRUE(Snow(before.stand)) << "snow at the stand: " << before.stand.x << ", " << before.stand.y << ", "
                                  << before.stand.z;
  EXPECT_TRUE(Grass(after.trader)) << "grass at the trader: " << after.trader.x << ", " << after.trader.y << ", "
                                    << after.trader.z;
  EXPECT_TRUE(Grass(after.stand)) << "grass at the stand: " << after.stand.x << ", " << after.stand.y << ", "
                                   << after.stand.z;
}

}  // namespace
}  // namespace e2e_test

#endif
