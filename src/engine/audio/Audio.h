// Audio: the game's sound service: short synthesised effects on the sound bus, the ambient
// loop on the music bus, and each bus's volume in decibels (set through an AudioMixer, or
// directly). What is heard is an AudioOutput: the window's SDL device, or none (headless runs
// and tests), in which case Audio keeps the volumes and what was asked for and plays nothing.
// Reach it as engine.System<Audio>().
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/EnumNames.h"
#include "engine/audio/AudioMixer.h"

enum class SoundEffect { Strike, PickUp, Payment, LevelUp };
ENUM_NAMES(SoundEffect, Strike, PickUp, Payment, LevelUp)

// Where sound goes. Calls come from the game's thread; an output does its own locking.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void PlayEffect(SoundEffect effect) = 0;
  virtual void SetMusicPlaying(bool playing) = 0;
  // Linear gain 0 .. 1 of a bus.
  virtual void SetBusGain(AudioBus bus, float gain) = 0;
};

class Audio : public EngineSystem {
 public:
  static constexpr float kMuteDecibels = -80.0f;

  void Play(SoundEffect effect);
  // The ambient loop on the music bus (started by the window when it opens its device).
  void SetMusicPlaying(bool playing);
  bool musicPlaying() const { return musicPlaying_; }

  void SetBusVolume(AudioBus bus, float decibels);
  float BusVolume(AudioBus bus) const { return decibels_[Index(bus)]; }
  // Decibels to linear gain: 0 dB is 1; kMuteDecibels or lower is 0.
  static float Gain(float decibels);

  // The output, or null for none; the current bus gains and music state are sent to it.
  void SetOutput(AudioOutput* output);
  AudioOutput* output() const { return output_; }

  // Effects asked for, in order (kept for tests and the autoplay report; the last 64).
  const std::vector<SoundEffect>& played() const { return played_; }

 private:
  static size_t Index(AudioBus bus) { return static_cast<size_t>(bus); }

  AudioOutput* output_ = nullptr;
  std::array<float, 2> decibels_{0.0f, 0.0f};
  bool musicPlaying_ = false;
  std::vector<SoundEffect> played_;
};
