// The oven in the window while it works: the character fed it wheat and stepped back, and a
// frame read back from a hidden window shows the loaves on the tray and the chimney smoking.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <cmath>

#include "WindowShot.h"
#include "buildings/OvenComponent.h"
#include "buildings/OvenSystem.h"
#include "data/PlayerData.h"
#include "engine/graphics/ParticleEffect.h"
#include "player/DroppedResourceComponent.h"

namespace e2e_test {

using test_support::FlatDistance;
using test_support::GameRun;

namespace {

// A baked crust: warm brown, red over green over blue.
bool Crust(glm::ivec3 c) { return c.x > 120 && c.x > c.y + 30 && c.y > c.z + 20; }
// Smoke over snow: a grey well below the snow's brightness.
bool Smoke(glm::ivec3 c) { return c.z < 190 && std::abs(c.x - c.z) < 30 && std::abs(c.y - c.z) < 30; }

TEST(OvenScreenshot, TheTrayHoldsLoavesAndTheChimneySmokes) {
  if (!WindowUnavailableReason().empty()) GTEST_SKIP() << WindowUnavailableReason();
  GameRun run;
  auto* system = run.engine().scene().FindObjectOfType<OvenSystem>();
  ASSERT_TRUE(system && system->oven);
  OvenComponent& oven = *system->oven;

  run.player().reses[ResourceType::wheat] = 9;
  const glm::vec3 yard{-2.0f, 0.0f, 6.0f};
  ASSERT_TRUE(run.WalkTo(yard, [&] { return FlatDistance(run.CharacterPosition(), yard) < 0.5f; }));
  ASSERT_TRUE(run.WalkTo(oven.transform().position(), [&] { return system->touched; }));
  run.Until([&] { return run.player().reses[ResourceType::wheat] <= 0; }, 2.0);
  // A step south of the oven, out of its zone, with the tray in front of the camera.
  const glm::vec3 watch = oven.transform().position() + glm::vec3(-0.5f, 0.0f, -4.2f);
  ASSERT_TRUE(run.WalkTo(watch, [&] { return FlatDistance(run.CharacterPosition(), watch) < 0.4f; }));
  ASSERT_FALSE(system->touched);
  run.Until([&] { return run.player().ovenBread >= 6; }, 10.0);
  ASSERT_EQ(run.player().ovenBread, 6);

  const WindowShot shot = PlayInWindow(run, 90, nullptr, "oven");  // the smoke plume rises meanwhile
  if (!shot.taken) GTEST_SKIP() << "no window here";

  EXPECT_GT(oven.smoke->emissionRate, 0.0f) << "the last loaves are still in the oven";
  const Camera& camera = SceneCamera(run);
  ASSERT_GE(oven.reses.size(), 6u);
  int crusts = 0;
  for (const auto& loaf : oven.reses) {
    glm::ivec3 colour;
    ASSERT_TRUE(shot.At(camera, loaf->transform().position() + glm::vec3(0.0f, 0.22f, 0.0f), colour))
        << "the tray is in view";
    if (Crust(colour)) ++crusts;
  }
  // The top of every loaf that is not hidden behind another: the upper layer's, at least.
  EXPECT_GE(crusts, 2) << "loaves drawn on the tray";

  // Above the chimney the snow behind shows through grey smoke.
  int smoky = 0;
  for (float up = 0.2f; up < 1.6f; up += 0.1f) {
    glm::ivec3 colour;
    if (shot.At(camera, oven.smoke->transform().position() + glm::vec3(0.0f, up, 0.0f), colour) && Smoke(colour))
      ++smoky;
  }
  EXPECT_GE(smoky, 2) << "smoke drawn above the chimney";
}

}  // namespace
}  // namespace e2e_test

#endif
