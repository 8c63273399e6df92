// FootStepsComponent: a print each step length, right foot first and alternating, none for the
// way to the spawn point; a missing print effect is harmless; an audible character's steps
// sound by the ground under it.
#include <algorithm>
#include <vector>

#include "PlayerTestScene.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/ParticleEffect.h"
#include "player/CharFreezingComponent.h"
#include "player/FootStepsComponent.h"

namespace player_test {
namespace {

struct WalkerScene : PlayerTestScene {
  WalkerScene() {
    engine.BeginBatch();  // the effects wake with their fields set, so they do not play on awake
    walker = &engine.scene().CreateObject("Worker");
    walker->transform().SetPosition({10, 0, -4});
    steps = &walker->AddComponent<FootStepsComponent>();
    grass = &Print("PrintGrass");
    snow = &Print("PrintSnow");
    steps->printGrass = grass;
    steps->printSnow = snow;
    engine.EndBatch();
  }
  ParticleEffect& Print(const char* name) {
    auto& effect = engine.scene().CreateObject(name, &walker->transform()).AddComponent<ParticleEffect>();
    effect.playOnAwake = false;
    effect.loop = false;
    return effect;
  }
  // Walks `distance` along +X in `updates` equal parts, one Upd each.
  void Walk(float distance, int updates) {
    for (int i = 0; i < updates; ++i) {
      walker->transform().Translate({distance / updates, 0, 0});
      steps->Upd();
    }
  }

  GameObject* walker = nullptr;
  FootStepsComponent* steps = nullptr;
  ParticleEffect* grass = nullptr;
  ParticleEffect* snow = nullptr;
};

TEST(FootStepsComponent, PrintsEveryStepLengthRightFootFirst) {
  WalkerScene s;
  s.steps->Upd();  // first update where it stands: far from the origin, yet no print
  EXPECT_EQ(0u, s.snow->playCount());
  EXPECT_FLOAT_EQ(0.0f, s.steps->dist);
  EXPECT_FLOAT_EQ(0.5f, s.steps->maxDist);

  std::vector<float> footX;
  for (int step = 0; step < 4; ++step) {
    uint32_t before = s.snow->playCount();
    s.Walk(0.5f, 4);  // 0.125 per update (exact in binary): the fourth reaches the step length
    EXPECT_EQ(before + 1, s.snow->playCount()) << "step " << step;
    footX.push_back(s.snow->transform().localPosition().x);
  }
  EXPECT_EQ((std::vector<float>{0.1f, -0.1f, 0.1f, -0.1f}), footX);
  EXPECT_EQ(0u, s.grass->playCount()) << "out in the cold the prints are snow";
  EXPECT_FALSE(s.steps->leftLeg);

  s.Walk(0.4f, 4);  // short of a step: no print, the distance waits
  EXPECT_EQ(4u, s.snow->playCount());
  EXPECT_NEAR(0.4f, s.steps->dist, 1e-4f);
}

TEST(FootStepsComponent, StandingStillLeavesNoPrintsAndMissingEffectsAreHarmless) {
  WalkerScene s;
  for (int i = 0; i < 100; ++i) s.steps->Upd();
  EXPECT_EQ(0u, s.snow->playCount());

  s.steps->printSnow.reset();
  s.Walk(2.0f, 20);  // walks on without prints
  EXPECT_EQ(0u, s.snow->playCount());
}

TEST(FootStepsComponent, AnAudibleCharactersStepsSoundOfSnowGrassOrTheFloor) {
  WalkerScene s;
  CharFreezingComponent& freeze = s.walker->AddComponent<CharFreezingComponent>();
  s.steps->freeze = &freeze;
  const std::vector<SoundEffect>& played = s.engine.System<Audio>().played();
  auto steps = [&](SoundEffect e) { return std::count(played.begin(), played.end(), e); };
  s.steps->Upd();
  s.Walk(2.0f, 16);
  EXPECT_EQ(steps(SoundEffect::StepSnow), 0) << "a worker's steps are not heard";

  s.steps->audible = true;
  s.Walk(2.0f, 16);
  EXPECT_EQ(steps(SoundEffect::StepSnow), 2) << "every second step of four, in the cold on snow";
  GameObject& fire = s.engine.scene().CreateObject("WarmZone");
  freeze.campfires.emplace_back(fire.transform());
  s.Walk(1.0f, 8);
  EXPECT_EQ(steps(SoundEffect::StepGrass), 1) << "inside a warm circle on grass";
  freeze.isInHouse = true;
  s.Walk(1.0f, 8);
  EXPECT_EQ(steps(SoundEffect::StepFloor), 1) << "in the house on the floor, with no prints";
  EXPECT_EQ(steps(SoundEffect::StepSnow), 2);
}

}  // namespace
}  // namespace player_test
