// The play state of a particle effect against game time: play on activation, one-shot effects
// ending after their duration and lifetime, stop, restart, and checks of authored values.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/graphics/ParticleEffect.h"

namespace {

constexpr float kDt = 0.1f;

void Step(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Tick(kDt);
}

// An effect on an inactive object, so the test can set it up before it wakes.
ParticleEffect& AddAsleep(Engine& engine, GameObject*& go) {
  go = &engine.scene().CreateObject("Effect");
  go->SetActive(false);
  return go->AddComponent<ParticleEffect>();
}

TEST(ParticleEffectPlay, PlaysOnActivationOnlyWhenAskedTo) {
  Engine engine;
  GameObject* on = nullptr;
  GameObject* off = nullptr;
  ParticleEffect& autoPlay = AddAsleep(engine, on);
  ParticleEffect& manual = AddAsleep(engine, off);
  manual.playOnAwake = false;
  on->SetActive(true);
  off->SetActive(true);
  EXPECT_TRUE(autoPlay.isPlaying());
  EXPECT_FALSE(manual.isPlaying());

  // Deactivating stops it; reactivating plays it afresh.
  on->SetActive(false);
  EXPECT_FALSE(autoPlay.isPlaying());
  Step(engine, 5);
  on->SetActive(true);
  EXPECT_TRUE(autoPlay.isPlaying());
  EXPECT_FLOAT_EQ(autoPlay.timeSincePlay(), 0.0f);
  EXPECT_EQ(autoPlay.playCount(), 2u);
}

TEST(ParticleEffectPlay, OneShotEmitsForItsDurationAndPlaysUntilItsLastParticleIsGone) {
  Engine engine;
  GameObject* go = nullptr;
  ParticleEffect& fx = AddAsleep(engine, go);
  fx.playOnAwake = false;
  fx.loop = false;
  fx.duration = 0.5f;
  fx.lifetime = 1.0f;
  go->SetActive(true);

  fx.Play();
  Step(engine, 4);  // 0.4 s
  EXPECT_TRUE(fx.isEmitting());
  Step(engine, 2);  // 0.6 s
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying());
  Step(engine, 10);  // 1.6 s
  EXPECT_FALSE(fx.isPlaying());

  // Played again, it starts over.
  fx.Play();
  EXPECT_TRUE(fx.isEmitting());
  EXPECT_EQ(fx.playCount(), 2u);
}

TEST(ParticleEffectPlay, LoopingPlaysUntilStoppedAndARestartResetsItsClock) {
  Engine engine;
  ParticleEffect& fx = engine.scene().CreateObject("Smoke").AddComponent<ParticleEffect>();
  fx.duration = 1.0f;
  Step(engine, 30);
  EXPECT_TRUE(fx.isEmitting());
  EXPECT_NEAR(fx.timeSincePlay(), 3.0f, 1e-4f);

  fx.emissionRate = 0.0f;  // the oven's smoke dies down, the effect keeps playing
  EXPECT_TRUE(fx.isPlaying());

  fx.Play();
  EXPECT_FLOAT_EQ(fx.timeSincePlay(), 0.0f);
  fx.Stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_FALSE(fx.isEmitting());
}

TEST(ParticleEffectPlay, PositionIsItsTransformsWorldPosition) {
  Engine engine;
  GameObject& campfire = engine.scene().CreateObject("Campfire");
  campfire.transform().SetPosition({3, 0, 4});
  ParticleEffect& fx =
      engine.scene().CreateObject("Fire", &campfire.transform()).AddComponent<ParticleEffect>();
  fx.transform().SetLocalPosition({0, 0.2f, 0});
  EXPECT_EQ(fx.position(), glm::vec3(3, 0.2f, 4));
}

TEST(ParticleEffectSettings, ImpossibleValuesFromContentAreReportedAndReplaced) {
  Engine engine;
  LogCapture log;
  GameObject* go = nullptr;
  ParticleEffect& fx = AddAsleep(engine, go);
  go->name = "Smoke";
  fx.duration = 0.0f;
  fx.lifetime = -2.0f;
  fx.emissionRate = -5.0f;
  fx.size = -1.0f;
  go->SetActive(true);

  EXPECT_FLOAT_EQ(fx.duration, 5.0f);
  EXPECT_FLOAT_EQ(fx.lifetime, 5.0f);
  EXPECT_FLOAT_EQ(fx.emissionRate, 0.0f);
  EXPECT_FLOAT_EQ(fx.size, 1.0f);
  EXPECT_TRUE(log.Contains("ParticleEffect on 'Smoke': duration 0", LogLevel::Error));
  EXPECT_TRUE(log.Contains("lifetime -2", LogLevel::Error));
  EXPECT_TRUE(log.Contains("emissionRate -5", LogLevel::Error));
  EXPECT_TRUE(log.Contains("size -1", LogLevel::Error));
}

}  // namespace
