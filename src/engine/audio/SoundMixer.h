// SoundMixer: plays the sound bank into a float buffer. The sound bus: the effects (several at
// once, each at its own pitch) and the campfire's crackle loop at the scene's level. The music
// bus: the cold and the warm loops at one play position, cross-faded (equal power) as the
// scene's warmth eases towards its target. Both buses meet on the master bus, whose limiter
// keeps every sample below full scale. Not thread-safe: the device guards it.
//
// The bank may come later than the mixer (it is synthesised off the way to the first frame):
// until then the mixer plays silence and drops the effects asked for.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/PeakLimiter.h"

// Every clip the mixer plays, synthesised for one output rate.
struct SoundBank {
  explicit SoundBank(int sampleRate);

  int sampleRate;
  std::array<std::array<std::vector<float>, kEffectVariants>, kSoundEffectCount> effects;
  std::vector<float> crackle;  // a loop at sampleRate
  // NOTE: the music loops are made at half the output rate (a soft bed needs no top octave):
  // half the time to make and the memory to hold; the mixer plays them at half speed.
  int musicRate;
  std::vector<float> coldMusic, warmMusic;  // loops of one length at musicRate
};

class SoundMixer {
 public:
  // With its bank made now.
  explicit SoundMixer(int sampleRate);
  // With `bank` (null: none yet, see SetBank).
  SoundMixer(int sampleRate, std::shared_ptr<const SoundBank> bank);

  void SetBank(std::shared_ptr<const SoundBank> bank);
  bool hasBank() const { return bank_ != nullptr; }

  void PlayEffect(const EffectPlay& play);
  void SetMusicPlaying(bool playing) { musicPlaying_ = playing; }
  void SetBusGain(AudioBus bus, float gain);
  void SetScene(const SoundScene& scene);
  size_t voices() const { return voices_.size(); }
  // The warmth the music is at now, easing towards the scene's.
  float warmth() const { return warmth_; }

  // Fills `frames` mono samples (overwrites what was there).
  void Mix(float* out, int frames);
  // The same, with each bus also written apart (before the limiter, after its bus gain), for
  // tests and the offline render.
  void Mix(float* out, float* soundBus, float* musicBus, int frames);

  static constexpr size_t kMaxVoices = 16;
  static constexpr float kCrossfadeSeconds = 3.0f;  // cold to warm, all the way
  static constexpr float kCrackleEaseSeconds = 0.4f;

 private:
  struct Voice {
    const std::vector<float>* clip;
    double position = 0.0;
    double step = 1.0;
  };
  // Linear interpolation between the two samples around `position`.
  static float At(const std::vector<float>& clip, double position, bool loop);

  int sampleRate_;
  std::shared_ptr<const SoundBank> bank_;
  PeakLimiter limiter_;
  std::vector<Voice> voices_;
  double musicPosition_ = 0.0;
  double musicStep_ = 0.5;
  size_t cracklePosition_ = 0;
  bool musicPlaying_ = false;
  float soundGain_ = 1.0f;
  float musicGain_ = 1.0f;
  SoundScene target_;
  float warmth_ = 0.0f;
  float crackle_ = 0.0f;
  bool sceneHeard_ = false;  // the first scene is taken as it is, not eased into
};
