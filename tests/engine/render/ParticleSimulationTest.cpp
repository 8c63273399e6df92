// The particles of the effects: emission by rate and play state, the three motions, particles
// outliving their effect, and a random source apart from the game's.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <functional>

#include "engine/Engine.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/render/ParticleSimulation.h"

namespace {

// Steps a ParticleSimulation alongside a running Engine and looks at the particles it holds.
// EffectScene puts effects into the scene, and each frame of Run ticks the engine first and then
// lets the simulation read that scene. The particles belong to the simulation and not to the
// effect, so they can live on after it stops or is destroyed. Tests change an effect's fields
// between runs and judge the result by count or by a copy of the particles.
constexpr float kDt = 1.0f / 60.0f;

struct EffectScene {
  Engine engine;
  ParticleSimulation sim;

  // An effect set up by `configure` before its object wakes (so playOnAwake is honoured).
  ParticleEffect& Effect(const std::string& name, glm::vec3 position,
                         const std::function<void(ParticleEffect&)>& configure = {}) {
    GameObject& g = engine.scene().CreateObject(name);
    // The object is inactive while the component is added, so the effect wakes only at
    // SetActive(true), after `configure` has run. Otherwise it would wake with the default
    // playOnAwake.
    g.SetActive(false);
    g.transform().SetPosition(position);
    ParticleEffect& e = g.AddComponent<ParticleEffect>();
    if (configure) configure(e);
    g.SetActive(true);
    return e;
  }
  void Run(float seconds) {
    // The slack keeps rounding from adding a frame, so Run(kDt) is one frame and Run(0.5f) is
    // thirty.
    for (float t = 0.0f; t < seconds - 1e-6f; t += kDt) {
      engine.Tick(kDt);
      sim.Step(engine.scene(), kDt);
    }
  }
  std::vector<Particle> All() const {
    std::vector<Particle> out;
    sim.ForEach([&](const Particle& p) { out.push_back(p); });
    return out;
  }
};

TEST(ParticleSimulation, ALoopingEffectEmitsAtItsRateAndRises) {
  EffectScene s;
  ParticleEffect& fire = s.Effect("Fire", {2, 0, 3});
  fire.emissionRate = 30.0f;
  fire.lifetime = 2.0f;
  fire.speed = 1.0f;
  fire.color = glm::vec4(1.0f, 0.5f, 0.1f, 1.0f);
  s.Run(1.0f);
  // 30 per second for one second gives 30, and none has died yet with a lifetime of 2 seconds. The
  // tolerance allows for a frame's rounding.
  EXPECT_NEAR(static_cast<double>(s.sim.count()), 30.0, 2.0);
  for (const Particle& p : s.All()) {
    EXPECT_EQ(p.motion, Particle::Motion::Rise);
    EXPECT_GE(p.position.y, 0.0f);
    EXPECT_NEAR(p.position.x, 2.0f, 1.0f);
    EXPECT_LE(p.color().w, 1.0f);
  }

  fire.emissionRate = 0.0f;  // a campfire burning out lets its flames die down while playing
  // Longer than the 2 second lifetime, so even the last particle emitted has gone. The effect
  // still plays, which is why raising the rate is enough to start it again without Play().
  s.Run(2.5f);
  EXPECT_EQ(s.sim.count(), 0u);
  fire.emissionRate = 10.0f;
  s.Run(0.5f);
  EXPECT_GT(s.sim.count(), 0u);
  fire.Stop();
  s.Run(2.5f);
  EXPECT_EQ(s.sim.count(), 0u) << "stopped: what was emitted finishes, nothing new comes";
}

TEST(ParticleSimulation, AFootprintIsOneMarkLeftWhereItWasPlayed) {
  EffectScene s;
  ParticleEffect& step = s.Effect("Footprint", {0, 0, 0}, [](ParticleEffect& e) {
    e.playOnAwake = false;
    e.loop = false;
    e.speed = 0.0f;
    // With a rate of 0 nothing comes from emission over time, so a mark can only come from Play()
    // itself.
    e.emissionRate = 0.0f;
    e.duration = 0.1f;
    e.lifetime = 3.0f;
  });
  s.Run(0.5f);
  EXPECT_EQ(s.sim.count(), 0u) << "not played yet";

  step.Play();
  // One frame passes before the effect moves, so the first mark is laid at the old position.
  s.Run(kDt);
  step.transform().SetPosition({1, 0, 0.5f});
  step.Play();
  s.Run(1.0f);
  std::vector<Particle> marks = s.All();
  ASSERT_EQ(marks.size(), 2u) << "each Play() leaves one mark";
  for (const Particle& p : marks) {
    EXPECT_EQ(p.motion, Particle::Motion::Ground);
    EXPECT_EQ(p.velocity, glm::vec3(0.0f));
  }
  EXPECT_NE(marks[0].position, marks[1].position);
  // Both marks are about 4 seconds old by now, past their 3 second lifetime.
  s.Run(3.0f);
  EXPECT_EQ(s.sim.count(), 0u);
}

TEST(ParticleSimulation, ABurstFliesOutAndFalls) {
  EffectScene s;
  ParticleEffect& chips = s.Effect("Chips", {0, 1, 0});
  chips.loop = false;
  chips.duration = 0.1f;
  chips.emissionRate = 120.0f;
  chips.speed = 4.0f;
  chips.lifetime = 1.5f;
  s.Run(0.1f);
  size_t emitted = s.sim.count();
  // 120 per second for the 0.1 second duration makes 12 chips.
  EXPECT_NEAR(static_cast<double>(emitted), 12.0, 2.0);
  s.Run(0.9f);
  // One second in, the 1.5 second lifetime has not run out, so an equal count means that no chip
  // was added and none was lost.
  EXPECT_EQ(s.sim.count(), emitted) << "a burst emits for its duration only";
  for (const Particle& p : s.All()) {
    EXPECT_EQ(p.motion, Particle::Motion::Burst);
    EXPECT_LT(p.velocity.y, 0.0f) << "chips fall after a second";
  }
}

TEST(ParticleSimulation, ParticlesOutliveADestroyedEffect) {
  EffectScene s;
  ParticleEffect& smoke = s.Effect("Smoke", {0, 0, 0});
  smoke.emissionRate = 20.0f;
  smoke.lifetime = 1.0f;
  s.Run(0.5f);
  size_t before = s.sim.count();
  ASSERT_GT(before, 0u);
  // The `smoke` reference is dead after this call; only the simulation may be asked from here on.
  s.engine.DestroyImmediate(smoke.gameObject());
  s.Run(kDt);
  EXPECT_GT(s.sim.count(), 0u);
  EXPECT_LE(s.sim.count(), before);
  // Just over the 1 second lifetime, so the orphaned particles run out by age.
  s.Run(1.1f);
  EXPECT_EQ(s.sim.count(), 0u);
}

TEST(ParticleSimulation, LeavesTheGamesRandomSequenceAlone) {
  float drawn = 0.0f, undrawn = 0.0f;
  {
    EffectScene s;
    s.engine.random().Seed(7);
    s.Effect("Fire", {0, 0, 0}).emissionRate = 50.0f;
    s.Run(0.5f);
    ASSERT_GT(s.sim.count(), 0u);
    // The first number drawn after Seed(7) must match that of an engine that never ran. Had
    // emission taken even one number from the game's source, this would be a later one in the
    // sequence.
    drawn = s.engine.random().value();
  }
  {
    Engine engine;
    engine.random().Seed(7);
    undrawn = engine.random().value();
  }
  EXPECT_EQ(drawn, undrawn);
}

TEST(ParticleSimulation, AnInactiveEffectEmitsNothing) {
  EffectScene s;
  ParticleEffect& fire = s.Effect("Fire", {0, 0, 0});
  // Switched off before the first step, so there are no earlier particles that could blur the
  // count.
  fire.gameObject().SetActive(false);
  s.Run(1.0f);
  EXPECT_EQ(s.sim.count(), 0u);
}

}  // namespace

#endif
