// ParticleSimulation: emission, motion and ageing of the effects' particles.
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/EnabledComponents.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/graphics/ParticleEffect.h"

namespace {

// Turns each effect's emission rate, play count and elapsed time into the birth, motion and
// removal of its particles. Step numbers the frame, then StepEffect finds the effect's emitter,
// moves what is already alive and emits what is due. StepOrphans has to run last, because it moves
// just the emitters not marked with that frame number. Size and colour are not stored but computed
// from age on request.
constexpr float kGravity = 9.81f;

// A unit direction within `coneDegrees` of `axis`.
glm::vec3 InCone(glm::vec3 axis, float coneDegrees, float u, float v) {
  // Picking the cosine evenly, not the angle, spreads directions evenly over the cone's cap
  // instead of crowding them at its axis. With 50 degrees cosMax is about 0.643, so u = 0.5 gives
  // 0.821, some 35 degrees off. The axis must be a unit vector.
  float cosMax = std::cos(glm::radians(coneDegrees));
  float cosT = 1.0f - u * (1.0f - cosMax);
  float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  float phi = glm::two_pi<float>() * v;
  // A helper nearly parallel to the axis would make the cross product vanish and break its
  // normalisation, so steep axes use X.
  glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 t = glm::normalize(glm::cross(axis, helper));
  glm::vec3 b = glm::cross(axis, t);
  return glm::normalize(axis * cosT + (t * std::cos(phi) + b * std::sin(phi)) * sinT);
}

}  // namespace

float Particle::size() const {
  float t = std::clamp(age / lifetime, 0.0f, 1.0f);
  switch (motion) {
    case Motion::Ground: return startSize;
    case Motion::Rise: return startSize * (1.0f + 0.8f * t);
    case Motion::Burst: return startSize * (1.0f - 0.5f * t);
  }
  return startSize;
}

glm::vec4 Particle::color() const {
  float t = std::clamp(age / lifetime, 0.0f, 1.0f);
  float alpha = 1.0f;
  switch (motion) {
    case Motion::Ground: alpha = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f; break;
    // Fades in over the first tenth of life while fading out over all of it: t = 0.05 gives 0.5 *
    // 0.95 = 0.475.
    case Motion::Rise: alpha = std::min(1.0f, t / 0.1f) * (1.0f - t); break;
    case Motion::Burst: alpha = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f; break;
  }
  return {startColor.x, startColor.y, startColor.z, startColor.w * alpha};
}

void ParticleSimulation::Step(Scene& scene, float dt) {
  ++frame_;
  if (const auto* effects = scene.engine().FindSystem<EnabledComponents<ParticleEffect>>())
    for (ParticleEffect* effect : effects->items()) StepEffect(*effect, dt);
  StepOrphans(dt);
}

ParticleSimulation::Emitter& ParticleSimulation::EmitterOf(ParticleEffect& effect) {
  // The effects are stepped in the same order each frame (a level has hundreds): the search
  // starts after the emitter found last, where the next one nearly always is.
  for (size_t n = 0; n < emitters_.size(); ++n) {
    const size_t at = (nextEmitter_ + n) % emitters_.size();
    if (emitters_[at].effect.get() == &effect) {
      nextEmitter_ = at + 1;
      return emitters_[at];
    }
  }
  // A new effect (also one at the address of a destroyed one, whose particles fly on apart):
  // it has not been seen playing.
  Emitter& e = emitters_.emplace_back();
  e.effect = Ref<ParticleEffect>(&effect);
  // A count that differs makes StepEffect see a fresh Play(); at 0 the unsigned value wraps and
  // still differs.
  e.playCount = effect.playCount() - 1;
  return e;
}

void ParticleSimulation::StepEffect(ParticleEffect& effect, float dt) {
  Emitter& e = EmitterOf(effect);
  e.steppedFrame = frame_;
  if (e.playCount != effect.playCount()) {
    e.playCount = effect.playCount();
    e.owed = std::max(e.owed, 1.0f);  // a Play() shows at least one particle (a footprint, a hit)
  }
  // Fractions carry over: from zero, at rate 20 and dt 0.02, owed grows by 0.4, so the third step
  // reaches 1.2, emits one and keeps 0.2. Once the effect no longer plays, the remainder is
  // dropped, even the particle granted above.
  if (effect.isEmitting()) e.owed += std::max(0.0f, effect.emissionRate) * dt;
  else if (!effect.isPlaying()) e.owed = 0.0f;
  int due = static_cast<int>(e.owed);
  e.owed -= static_cast<float>(due);
  // Moving first leaves new particles at age 0 and at their birthplace for this frame.
  Move(e.particles, dt);
  Emit(e, effect, due);
}

void ParticleSimulation::StepOrphans(float dt) {
  for (Emitter& e : emitters_)
    if (e.steppedFrame != frame_) Move(e.particles, dt);
  // A live effect's emitter stays even when empty: recreating it would forget its play count and
  // look like a new Play().
  std::erase_if(emitters_, [](const Emitter& e) { return e.particles.empty() && !e.effect; });
}

size_t ParticleSimulation::count() const {
  size_t n = 0;
  for (const Emitter& e : emitters_) n += e.particles.size();
  return n;
}

void ParticleSimulation::Emit(Emitter& emitter, ParticleEffect& effect, int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const glm::vec3 origin = effect.position();
  glm::vec3 up = effect.transform().up();
  up = glm::length(up) > 1e-4f ? glm::normalize(up) : glm::vec3(0, 1, 0);
  count = std::min<int>(count, static_cast<int>(kMaxPerEffect));
  for (int i = 0; i < count; ++i) {
    // New particles join at the back and removals keep the order, so the front one is the oldest.
    if (emitter.particles.size() >= kMaxPerEffect) emitter.particles.erase(emitter.particles.begin());
    Particle p;
    p.lifetime = std::max(0.05f, effect.lifetime * (0.8f + 0.4f * unit(random_)));
    p.startSize = std::max(0.01f, effect.size * (0.8f + 0.4f * unit(random_)));
    p.startColor = effect.color;
    float jitter = effect.size * 0.25f;
    glm::vec3 offset((unit(random_) - 0.5f) * jitter, 0.0f, (unit(random_) - 0.5f) * jitter);
    if (effect.speed <= 0.0f) {
      p.motion = Particle::Motion::Ground;
      p.position = origin;
    } else if (effect.loop) {
      p.motion = Particle::Motion::Rise;
      p.position = origin + offset;
      p.velocity = InCone(up, 15.0f, unit(random_), unit(random_)) * effect.speed * (0.7f + 0.6f * unit(random_));
    } else {
      p.motion = Particle::Motion::Burst;
      p.position = origin + offset;
      p.velocity = InCone(up, 50.0f, unit(random_), unit(random_)) * effect.speed * (0.6f + 0.8f * unit(random_));
    }
    emitter.particles.push_back(p);
  }
}

void ParticleSimulation::Move(std::vector<Particle>& particles, float dt) {
  for (Particle& p : particles) {
    p.age += dt;
    switch (p.motion) {
      case Particle::Motion::Ground: break;
      case Particle::Motion::Rise:
        // Exponential decay slows equally at any frame rate: about 55% of the speed is left after
        // one second.
        p.velocity *= std::exp(-0.6f * dt);
        break;
      case Particle::Motion::Burst:
        p.velocity.y -= kGravity * dt;
        break;
    }
    p.position += p.velocity * dt;
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}
