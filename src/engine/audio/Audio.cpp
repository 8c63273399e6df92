// Audio: bus volumes and the forwarding of effects to the output.
#include "engine/audio/Audio.h"

#include <cmath>

void Audio::Play(SoundEffect effect) {
  // With 64 effects stored, the oldest goes first, so the new one becomes the 64th.
  if (played_.size() >= 64) played_.erase(played_.begin());
  played_.push_back(effect);
  if (output_) output_->PlayEffect(effect);
}

void Audio::SetMusicPlaying(bool playing) {
  musicPlaying_ = playing;
  if (output_) output_->SetMusicPlaying(playing);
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
}
