// PeakLimiter: the master bus's last stage. It looks a few milliseconds ahead and lowers the
// gain smoothly before a peak arrives, so no sample leaves above the ceiling and nothing is
// clipped; the gain comes back slowly once the loud part has passed.
//
// How the promise is kept: the gain wanted for each sample (ceiling / |sample|, at most 1) is
// held at its minimum over the last kLookahead inputs, eased back up, then averaged over
// kLookahead values; the output is the input kLookahead - 1 samples late. Every value averaged
// for an output sample is at most the gain that sample wants, so their average is too.
#pragma once

#include <array>

class PeakLimiter {
 public:
  static constexpr int kLookahead = 64;  // about 1.5 ms at 44.1 kHz: a ramp short enough to keep transients
  static constexpr float kCeiling = 0.891f;  // -1 dB full scale

  explicit PeakLimiter(int sampleRate, float releaseSeconds = 0.15f);

  // Limits `frames` samples in place (each comes out kLookahead - 1 samples later).
  void Process(float* samples, int frames);
  // The gain applied to the last sample out (1: untouched).
  float gain() const { return lastGain_; }

 private:
  float Step(float in);

  float release_;                             // per-sample share of the way back to gain 1
  std::array<float, kLookahead> delay_{};     // the input, delayed
  std::array<float, kLookahead> wanted_{};    // the gain each delayed input wants
  std::array<float, kLookahead> held_{};      // the smoothed gains being averaged
  double heldSum_ = kLookahead;
  int limitedInWindow_ = 0;                   // inputs in the window that want a gain below 1
  float hold_ = 1.0f;
  float lastGain_ = 1.0f;
  int at_ = 0;
};
