// PeakLimiter: minimum hold, release, box average, delay.
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

PeakLimiter::PeakLimiter(int sampleRate, float releaseSeconds)
    : release_(1.0f - std::exp(-1.0f / (std::max(1e-3f, releaseSeconds) * static_cast<float>(std::max(1, sampleRate))))) {
  wanted_.fill(1.0f);
  held_.fill(1.0f);
}

void PeakLimiter::Process(float* samples, int frames) {
  for (int i = 0; i < frames; ++i) samples[i] = Step(samples[i]);
}

float PeakLimiter::Step(float in) {
  // A sample that is not a number would poison every gain after it: it becomes silence.
  if (!std::isfinite(in)) in = 0.0f;
  const float magnitude = std::abs(in);
  const float wanted = magnitude > kCeiling ? kCeiling / magnitude : 1.0f;

  // The slot at `at_` held the oldest input; the new one takes it, and the one after it (now
  // the oldest, kLookahead - 1 samples back) leaves.
  delay_[static_cast<size_t>(at_)] = in;
  limitedInWindow_ += (wanted < 1.0f) - (wanted_[static_cast<size_t>(at_)] < 1.0f);
  wanted_[static_cast<size_t>(at_)] = wanted;
  // Mostly nothing in the window is loud: no search.
  const float windowMin = limitedInWindow_ > 0 ? *std::min_element(wanted_.begin(), wanted_.end()) : 1.0f;

  hold_ = std::min(windowMin, hold_ + (1.0f - hold_) * release_);
  heldSum_ += static_cast<double>(hold_) - held_[static_cast<size_t>(at_)];
  held_[static_cast<size_t>(at_)] = hold_;
  at_ = (at_ + 1) % kLookahead;
  const float out = delay_[static_cast<size_t>(at_)];

  lastGain_ = static_cast<float>(heldSum_ / kLookahead);
  // NOTE: the gains' rounding may put a limited peak one float step over the ceiling; the clamp
  // takes back only that step.
  return std::clamp(out * lastGain_, -kCeiling, kCeiling);
}
