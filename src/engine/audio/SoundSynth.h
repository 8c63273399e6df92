// SoundSynth: the game's sounds, made at start-up from a few oscillators and noise (no sound
// files): a woody strike, a rising pick-up blip, a coin's ring for a payment, a level-up
// arpeggio, and a quiet wind-and-drone ambient loop whose end joins its start.
// Mono float samples in [-1, 1].
#pragma once

#include <vector>

#include "engine/audio/Audio.h"

std::vector<float> SynthesizeEffect(SoundEffect effect, int sampleRate);
std::vector<float> SynthesizeAmbientLoop(int sampleRate, float seconds = 8.0f);

// Plays clips on two buses into a float buffer: effects on the sound bus (several at once),
// the looping ambient clip on the music bus. Not thread-safe: the device guards it.
class SoundMixer {
 public:
  explicit SoundMixer(int sampleRate);

  void PlayEffect(SoundEffect effect);
  void SetMusicPlaying(bool playing) { musicPlaying_ = playing; }
  void SetBusGain(AudioBus bus, float gain);
  size_t voices() const { return voices_.size(); }

  // Fills `frames` mono samples (adds nothing to what was there: overwrites).
  void Mix(float* out, int frames);

  static constexpr size_t kMaxVoices = 16;

 private:
  struct Voice {
    const std::vector<float>* clip;
    size_t position = 0;
  };
  std::vector<std::vector<float>> effects_;
  std::vector<float> ambient_;
  std::vector<Voice> voices_;
  size_t ambientPosition_ = 0;
  bool musicPlaying_ = false;
  float soundGain_ = 1.0f;
  float musicGain_ = 1.0f;
};
