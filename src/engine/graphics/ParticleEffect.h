// ParticleEffect: an effect the renderer draws at its transform (fire, smoke, footprints, hits).
// Game code plays and stops it and changes its emission rate; the particles themselves live in
// the renderer, which reads the fields below and the play state.
// Playing: from Play() until Stop(), or for an effect that does not loop until its last particle
// is gone (duration + lifetime after Play). Play() on a playing effect starts it again: a
// footprint or a hit played twice shows twice; particles already emitted live on.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

class ParticleEffect final : public Component {
 public:
  bool playOnAwake = true;   // plays each time the object becomes active and enabled
  bool loop = true;          // emits for as long as it plays; otherwise for `duration`
  float duration = 5.0f;     // seconds of one emission cycle
  float emissionRate = 10.0f;  // particles per second; 0 lets the effect die out while playing
  glm::vec4 color{1.0f};     // start colour of each particle
  float size = 1.0f;         // start size, world units
  float speed = 5.0f;        // start speed, world units per second
  float lifetime = 5.0f;     // seconds a particle lives

  void Play();
  // Stops emitting; particles already emitted finish their lifetime.
  void Stop();
  bool isPlaying() const;
  // Whether new particles are being emitted now (playing, and within `duration` unless looping).
  bool isEmitting() const;
  // Seconds of game time since the last Play().
  float timeSincePlay() const;
  // Grows with every Play(), so the renderer can tell a restart from a continuing effect.
  uint32_t playCount() const { return playCount_; }

  glm::vec3 position() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Fields(FieldVisitor& f) override;

 private:
  double playStart_ = 0.0;
  uint32_t playCount_ = 0;
  bool playing_ = false;
};
