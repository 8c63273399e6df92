// SoundMixer: the bank, the voices, the loops and the master bus.
#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SoundSynth.h"

namespace {
constexpr int kStride = 32;  // the fades move once per this many samples: smooth, and cheap
constexpr float kHalfPi = 1.57079632679f;
}  // namespace

// From 32000 Hz up the music is made at half the rate, so 44100 gives loops at 22050 and fewer
// samples to synthesise and keep; Mix interpolates between them.
SoundBank::SoundBank(int rate) : sampleRate(rate), musicRate(rate >= 32000 ? rate / 2 : rate) {
  for (size_t e = 0; e < kSoundEffectCount; ++e)
    for (int v = 0; v < kEffectVariants; ++v)
      effects[e][static_cast<size_t>(v)] = SynthesizeEffect(static_cast<SoundEffect>(e), v, rate);
  crackle = SynthesizeCrackleLoop(rate);
  coldMusic = SynthesizeColdMusic(musicRate);
  warmMusic = SynthesizeWarmMusic(musicRate);
}

SoundMixer::SoundMixer(int sampleRate) : SoundMixer(sampleRate, std::make_shared<SoundBank>(sampleRate)) {}

SoundMixer::SoundMixer(int sampleRate, std::shared_ptr<const SoundBank> bank)
    : sampleRate_(sampleRate), limiter_(sampleRate) {
  SetBank(std::move(bank));
}

// Voices point straight into the old bank's clips, so they are cleared before that bank is let go.
// musicStep_ is how far the music moves per output sample: 22050 Hz loops on a 44100 Hz output
// give 0.5. A null bank is allowed: PlayEffect then returns early and Mix writes silence.
void SoundMixer::SetBank(std::shared_ptr<const SoundBank> bank) {
  voices_.clear();
  musicPosition_ = 0.0;
  cracklePosition_ = 0;
  bank_ = std::move(bank);
  if (bank_) musicStep_ = static_cast<double>(bank_->musicRate) / static_cast<double>(sampleRate_);
}

void SoundMixer::PlayEffect(const EffectPlay& play) {
  if (!bank_) return;
  const size_t effect = static_cast<size_t>(play.effect);
  // A negative enum value turns into a huge size_t, so this one test covers both ends.
  if (effect >= kSoundEffectCount) return;
  const size_t variant = static_cast<size_t>(std::clamp(play.variant, 0, kEffectVariants - 1));
  const float pitch = std::isfinite(play.pitch) ? std::clamp(play.pitch, 0.5f, 2.0f) : 1.0f;
  const std::vector<float>& clip = bank_->effects[effect][variant];
  if (clip.empty()) return;
  // A burst beyond the voice limit drops the oldest voice.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  // The step joins pitch and rate conversion: pitch 1 from a 44100 Hz bank on a 48000 Hz output
  // moves 0.91875 clip samples per output sample.
  voices_.push_back({&clip, 0.0, static_cast<double>(pitch) * bank_->sampleRate / sampleRate_});
}

void SoundMixer::SetBusGain(AudioBus bus, float gain) {
  (bus == AudioBus::Sound ? soundGain_ : musicGain_) = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}

// The first scene sets the warmth at once, so the music does not start with a fade; later scenes
// only move the target that Mix eases towards. The crackle eases in even the first time.
void SoundMixer::SetScene(const SoundScene& scene) {
  target_ = scene;
  if (!sceneHeard_) {
    warmth_ = scene.warmth;
    sceneHeard_ = true;
  }
}

// Linear interpolation: position 2.25 gives three quarters of sample 2 and one quarter of sample
// 3. The position must lie below the clip's size. After the last sample a loop blends into its
// first, a one-shot holds its last.
float SoundMixer::At(const std::vector<float>& clip, double position, bool loop) {
  const size_t i = static_cast<size_t>(position);
  const float frac = static_cast<float>(position - static_cast<double>(i));
  const float a = clip[i];
  size_t next = i + 1;
  if (next >= clip.size()) next = loop ? 0 : i;
  return a + (clip[next] - a) * frac;
}

void SoundMixer::Mix(float* out, int frames) { Mix(out, nullptr, nullptr, frames); }

void SoundMixer::Mix(float* out, float* soundBus, float* musicBus, int frames) {
  std::fill(out, out + frames, 0.0f);
  if (soundBus) std::fill(soundBus, soundBus + frames, 0.0f);
  if (musicBus) std::fill(musicBus, musicBus + frames, 0.0f);
  // Silence still runs through the limiter, so the samples in its delay come out instead of being
  // stuck until a bank arrives.
  if (!bank_ || frames <= 0) {
    limiter_.Process(out, frames);
    return;
  }
  const SoundBank& bank = *bank_;
  const float rate = static_cast<float>(sampleRate_);
  const float warmthStep = static_cast<float>(kStride) / (kCrossfadeSeconds * rate);
  const float crackleEase = 1.0f - std::exp(-static_cast<float>(kStride) / (kCrackleEaseSeconds * rate));

  for (int begin = 0; begin < frames; begin += kStride) {
    const int end = std::min(frames, begin + kStride);
    // The fades, for this stretch.
    if (warmth_ < target_.warmth) warmth_ = std::min(target_.warmth, warmth_ + warmthStep);
    else warmth_ = std::max(target_.warmth, warmth_ - warmthStep);
    crackle_ += (target_.crackle - crackle_) * crackleEase;
    // Equal-power fade: the squares of the two gains add up to musicGain_ squared, so halfway each
    // loop plays at about 0.707 rather than 0.5.
    const float cold = std::cos(warmth_ * kHalfPi) * musicGain_, warm = std::sin(warmth_ * kHalfPi) * musicGain_;
    const float crackle = crackle_ * soundGain_;

    for (int i = begin; i < end; ++i) {
      float sound = 0.0f;
      if (crackle > 1e-4f && !bank.crackle.empty()) sound += bank.crackle[cracklePosition_] * crackle;
      if (++cracklePosition_ >= bank.crackle.size()) cracklePosition_ = 0;
      float music = 0.0f;
      // One position indexes both loops, so they must have equal lengths. While the music is off
      // the position stands still, and it resumes there.
      if (musicPlaying_ && !bank.coldMusic.empty() && bank.warmMusic.size() == bank.coldMusic.size()) {
        music = At(bank.coldMusic, musicPosition_, true) * cold + At(bank.warmMusic, musicPosition_, true) * warm;
        musicPosition_ += musicStep_;
        if (musicPosition_ >= static_cast<double>(bank.coldMusic.size()))
          musicPosition_ -= static_cast<double>(bank.coldMusic.size());
      }
      out[i] = sound + music;
      if (soundBus) soundBus[i] = sound;
      if (musicBus) musicBus[i] = music;
    }
  }
  for (Voice& v : voices_) {
    const std::vector<float>& clip = *v.clip;
    const double last = static_cast<double>(clip.size());
    // The position is kept in the voice, so a clip longer than this block goes on in the next
    // call.
    for (int i = 0; i < frames && v.position < last; ++i, v.position += v.step) {
      const float sample = At(clip, v.position, false) * soundGain_;
      out[i] += sample;
      if (soundBus) soundBus[i] += sample;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return v.position >= static_cast<double>(v.clip->size()); });
  // The limiter comes last, over the full sum; soundBus and musicBus hold the signal before it,
  // without its delay.
  limiter_.Process(out, frames);
}
