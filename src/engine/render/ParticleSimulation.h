// ParticleSimulation: the particles of every ParticleEffect in the scene, emitted, moved and
// aged on the CPU each drawn frame. How a particle moves follows from the effect's fields:
//   speed 0            a flat mark on the ground at the effect's position (footprints)
//   looping, speed > 0 rises along the effect's up axis, slowing and growing (fire, smoke)
//   a burst, speed > 0 flies out in a wide cone and falls (hit chips)
// Every particle fades out over its lifetime. Particles already emitted live on after Stop()
// and after their effect is destroyed.
// NOTE: the spread uses a random source of its own, never engine.random(): drawing must not
// change the game's random sequence, or a windowed run would play differently from a headless one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Object.h"

class ParticleEffect;
class Scene;

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  enum class Motion : uint8_t { Ground, Rise, Burst } motion = Motion::Rise;

  float size() const;       // now, from its start size and age
  glm::vec4 color() const;  // now, faded by age
};

class ParticleSimulation {
 public:
  // Per effect, at most this many particles live at once.
  static constexpr size_t kMaxPerEffect = 400;

  // Emits for every active, enabled effect of the scene that is emitting, then moves and ages
  // every particle by `dt` seconds of game time.
  void Step(Scene& scene, float dt);
  // Emits and steps one effect only (the work of Step for one effect, for tests).
  void StepEffect(ParticleEffect& effect, float dt);
  // Moves and ages particles of effects that stopped or are gone; drops the dead ones.
  void StepOrphans(float dt);

  // The newest effect's particles first (so a fire's sparks blend over its smoke).
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (auto e = emitters_.rbegin(); e != emitters_.rend(); ++e)
      for (const Particle& p : e->particles) fn(p);
  }
  size_t count() const;

 private:
  struct Emitter {
    Ref<ParticleEffect> effect;
    uint32_t playCount = 0;
    float owed = 0.0f;  // particles due but not yet emitted (fractions carry over)
    uint64_t steppedFrame = 0;
    std::vector<Particle> particles;
  };
  Emitter& EmitterOf(ParticleEffect& effect);
  void Emit(Emitter& emitter, ParticleEffect& effect, int count);
  static void Move(std::vector<Particle>& particles, float dt);

  // In the order their effects were first stepped. Those of effects that are gone (or stopped
  // being stepped) live on until their particles die.
  std::vector<Emitter> emitters_;
  size_t nextEmitter_ = 0;  // where the search for the next effect's emitter starts
  std::minstd_rand random_{20240601u};
  uint64_t frame_ = 0;
};
