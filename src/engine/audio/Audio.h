// Audio: the game's sound service: short synthesised effects on the sound bus (each played as
// one of a few variants at a slightly random pitch), the campfire's crackle by the listener's
// distance, the cold and the warm music loops on the music bus cross-faded by the listener's
// warmth, and each bus's volume in decibels (set through an AudioMixer, or directly). What is
// heard is an AudioOutput: the window's SDL device, the browser's Web Audio, or none (headless
// runs and tests), in which case Audio keeps the volumes and what was asked for and plays nothing.
// Reach it as engine.System<Audio>().
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/EnumNames.h"
#include "engine/Random.h"
#include "engine/audio/AudioMixer.h"

enum class SoundEffect {
  Strike,
  PickUp,
  Payment,     // a unit of payment leaving the bag
  LevelUp,     // the sting of a level-up or an upgrade
  Coin,        // money coming in: a sale
  StepSnow,
  StepGrass,
  StepFloor,
  PanelOpen,
  PanelClose,
  Button,
  Landing,     // a paid unit arriving at what it pays
};
ENUM_NAMES(SoundEffect, Strike, PickUp, Payment, LevelUp, Coin, StepSnow, StepGrass, StepFloor, PanelOpen, PanelClose,
           Button, Landing)
constexpr size_t kSoundEffectCount = std::size(EnumTraits<SoundEffect>::entries);
constexpr int kEffectVariants = 3;

// One effect to play: which variant, and the playback rate (1 as made; 1.06 a little higher).
struct EffectPlay {
  SoundEffect effect = SoundEffect::Strike;
  int variant = 0;
  float pitch = 1.0f;
};

// What the listener hears around it, sent once a frame when it changed.
struct SoundScene {
  float warmth = 0.0f;   // 0 the cold music, 1 the warm one (the mixer eases between them)
  float crackle = 0.0f;  // the campfire's crackle, 0 silent .. 1 beside the fire
  bool operator==(const SoundScene&) const = default;
};

// Where sound goes. Calls come from the game's thread; an output does its own locking.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void PlayEffect(const EffectPlay& play) = 0;
  virtual void SetMusicPlaying(bool playing) = 0;
  // Linear gain 0 .. 1 of a bus.
  virtual void SetBusGain(AudioBus bus, float gain) = 0;
  virtual void SetScene(const SoundScene& scene) = 0;
};

class Audio : public EngineSystem {
 public:
  static constexpr float kMuteDecibels = -80.0f;
  // The random pitch of an effect spans this many semitones either way.
  static constexpr float kPitchSpreadSemitones = 0.6f;

  // The variants and pitches come from a random source of their own, seeded from the engine's
  // seed: the same run sounds the same, and the game's own draws are not shifted by sound.
  explicit Audio(Engine& engine);

  void Play(SoundEffect effect);
  // The music loops on the music bus (started by the window when it opens its device).
  void SetMusicPlaying(bool playing);
  bool musicPlaying() const { return musicPlaying_; }

  // The listener's warmth, 0 .. 1: kept until set again.
  void SetWarmth(float warmth);
  // A campfire's crackle as heard this frame (0 .. 1); the loudest of the frame is heard, and
  // a frame in which no fire reports is silent.
  void HearCrackle(float level);
  const SoundScene& scene() const { return sent_; }

  void SetBusVolume(AudioBus bus, float decibels);
  float BusVolume(AudioBus bus) const { return decibels_[Index(bus)]; }
  // Decibels to linear gain: 0 dB is 1; kMuteDecibels or lower is 0.
  static float Gain(float decibels);

  // The output, or null for none; the current bus gains, music state and scene are sent to it.
  void SetOutput(AudioOutput* output);
  AudioOutput* output() const { return output_; }

  // Effects asked for, in order (kept for tests and the autoplay report; the last 64).
  const std::vector<SoundEffect>& played() const { return played_; }

  // Sends the frame's scene to the output.
  void EndFrame() override;

 private:
  static size_t Index(AudioBus bus) { return static_cast<size_t>(bus); }

  AudioOutput* output_ = nullptr;
  std::array<float, 2> decibels_{0.0f, 0.0f};
  bool musicPlaying_ = false;
  std::vector<SoundEffect> played_;
  Random random_;
  SoundScene frame_;  // gathered during the frame
  SoundScene sent_;   // the last one the output has
};
