// Audio: bus volumes, the choice of variant and pitch, the frame's scene, the forwarding to the output.
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t kSoundSeed = 0x50554e44u;  // mixed into the engine's seed for sound's own draws
}

Audio::Audio(Engine& engine) : random_(engine.settings().seed ^ kSoundSeed) {}

void Audio::Play(SoundEffect effect) {
  if (played_.size() >= 64) played_.erase(played_.begin());
  played_.push_back(effect);
  EffectPlay play{effect, random_.Range(0, kEffectVariants), 1.0f};
  play.pitch = std::exp2(random_.Range(-kPitchSpreadSemitones, kPitchSpreadSemitones) / 12.0f);
  if (output_) output_->PlayEffect(play);
}

void Audio::SetMusicPlaying(bool playing) {
  musicPlaying_ = playing;
  if (output_) output_->SetMusicPlaying(playing);
}

void Audio::SetWarmth(float warmth) { frame_.warmth = std::isfinite(warmth) ? std::clamp(warmth, 0.0f, 1.0f) : 0.0f; }

void Audio::HearCrackle(float level) {
  if (std::isfinite(level)) frame_.crackle = std::max(frame_.crackle, std::clamp(level, 0.0f, 1.0f));
}

void Audio::EndFrame() {
  if (!(frame_ == sent_)) {
    sent_ = frame_;
    if (output_) output_->SetScene(sent_);
  }
  frame_.crackle = 0.0f;  // each frame's fires report again; the warmth stays
}

void Audio::SetBusVolume(AudioBus bus, float decibels) {
  // NaN is stored as mute, so BusVolume returns a usable number.
  if (std::isnan(decibels)) decibels = kMuteDecibels;
  decibels_[Index(bus)] = decibels;
  if (output_) output_->SetBusGain(bus, Gain(decibels));
}

float Audio::Gain(float decibels) {
  // The negated comparison also catches NaN. For example, -20 dB gives 0.1, while +6 dB would give
  // about 2 and is capped at 1.
  if (!(decibels > kMuteDecibels)) return 0.0f;
  return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

void Audio::SetOutput(AudioOutput* output) {
  output_ = output;
  if (!output_) return;
  output_->SetBusGain(AudioBus::Sound, Gain(decibels_[0]));
  output_->SetBusGain(AudioBus::Music, Gain(decibels_[1]));
  output_->SetMusicPlaying(musicPlaying_);
  output_->SetScene(sent_);
}
