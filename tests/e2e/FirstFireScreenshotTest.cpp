// The first campfire's second level as the player sees it: the recorded session
// (replays/first-fire-trade-upgrade.replay) played into a hidden window, and its frame read
// back while the camera shows the widened fire. The trader and the upgrade stand stand in the
// thawed circle: the ground beside each turns from snow to grass as the warmth widens.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include "WindowShot.h"
#include "buildings/CampfireComponent.h"
#include "data/CampFireConfig.h"
#include "data/GameData.h"
#include "buildings/TraderComponent.h"
#include "buildings/UpgradesComponent.h"

namespace e2e_test {

using test_support::GameRun;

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
  struct Sample {
    glm::ivec3 trader{0}, stand{0};
  };
  auto sample = [&](uint64_t frame, Sample& out) {
    GameRun run;
    InputReplay replay = InputReplay::Load(kReplay);
    const int64_t frames = static_cast<int64_t>(frame - run.engine().time().frameCount());
    WindowShot shot = PlayInWindow(run, frames, &replay, "first-fire-" + std::to_string(frame));
    if (!shot.taken) return false;
    Scene& scene = run.engine().scene();
    const Camera& camera = SceneCamera(run);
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
