// ParticleEffect: the play state against game time, and the checks of authored values.
#include "engine/graphics/ParticleEffect.h"

#include "engine/EnabledComponents.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"

void ParticleEffect::Play() {
  playing_ = true;
  // Restarting moves only the start time, so a one-shot effect played again halfway through gets
  // its full duration once more.
  playStart_ = engine().time().time();
  // Counted even when the effect is already playing, because `playing_` stays true across a
  // restart and would not show it.
  ++playCount_;
}

// The start time and play count stay as they were; both queries below test `playing_` first, so
// the old start time no longer matters to them.
void ParticleEffect::Stop() { playing_ = false; }

float ParticleEffect::timeSincePlay() const {
  // The subtraction is done in double and only the difference is narrowed, so short spans stay
  // precise however long the game has run.
  return static_cast<float>(engine().time().time() - playStart_);
}

bool ParticleEffect::isPlaying() const {
  // The last particle can be emitted just before `duration` and then lives for `lifetime`. With
  // the defaults of 5 and 5 and `loop` off, emission ends at 5 seconds but the effect counts as
  // playing until 10.
  return playing_ && (loop || timeSincePlay() < duration + lifetime);
}

bool ParticleEffect::isEmitting() const {
  return playing_ && (loop || timeSincePlay() < duration);
}

glm::vec3 ParticleEffect::position() const { return transform().position(); }

void ParticleEffect::Awake() {
  // A default-constructed component supplies the fallbacks, so they follow the initialisers in the
  // header.
  const ParticleEffect defaults;
  const std::string& name = gameObject().name;
  // Written as a negated comparison so that NaN, which fails every comparison, is rejected along
  // with zero and negative values; the checks below do the same.
  if (!(duration > 0.0f)) {
    Log::Error("ParticleEffect on '{}': duration {} must be above 0 seconds; using {}", name,
               duration, defaults.duration);
    duration = defaults.duration;
  }
  if (!(lifetime > 0.0f)) {
    Log::Error("ParticleEffect on '{}': lifetime {} must be above 0 seconds; using {}", name,
               lifetime, defaults.lifetime);
    lifetime = defaults.lifetime;
  }
  // Zero is valid here and means no emission, so a bad rate falls back to 0 and not to the
  // default.
  if (!(emissionRate >= 0.0f)) {
    Log::Error("ParticleEffect on '{}': emissionRate {} must not be negative; using 0", name,
               emissionRate);
    emissionRate = 0.0f;
  }
  if (!(size >= 0.0f)) {
    Log::Error("ParticleEffect on '{}': size {} must not be negative; using {}", name, size,
               defaults.size);
    size = defaults.size;
  }
}

// The particle simulation finds the effects in EnabledComponents<ParticleEffect>.
void ParticleEffect::OnEnable() {
  EnabledComponents<ParticleEffect>::Enabled(*this);
  if (playOnAwake) Play();
}

// An inactive effect shows nothing, and comes back fresh (or not at all) when reactivated.
void ParticleEffect::OnDisable() {
  EnabledComponents<ParticleEffect>::Disabled(*this);
  playing_ = false;
}

void ParticleEffect::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("playOnAwake", playOnAwake);
  f("loop", loop);
  f("duration", duration);
  f("emissionRate", emissionRate);
  f("color", color);
  f("size", size);
  f("speed", speed);
  f("lifetime", lifetime);
}
