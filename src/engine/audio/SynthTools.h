// SynthTools: the small pieces the sound and music synthesis share: a deterministic noise
// source, a triangle wave, an attack-decay envelope, a damped partial added with a rotating
// phasor (no sine call per sample), and the folding of a loop's overhang into its start.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr float kTwoPi = 6.28318530718f;
// A partial is made until it has decayed this many time constants (e^-5.3: -46 dB, under the mix).
constexpr float kTailDecays = 5.3f;

// Noise in [-1, 1), the same sequence for the same seed (the sounds are the same on every run).
class Noise {
 public:
  explicit Noise(uint32_t seed = 12345u) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }
  // Uniform in [0, 1).
  float Unit() { return 0.5f * (Next() + 1.0f); }

 private:
  uint32_t state_;
};

inline float Triangle(float phase) {
  float t = phase - std::floor(phase);
  return 4.0f * std::abs(t - 0.5f) - 1.0f;
}

// Attack then exponential decay.
inline float Envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Adds amplitude * sin(2 pi f t) with a linear attack and an exponential decay (time constant
// `decay` seconds), from sample `start` until it has decayed kTailDecays time constants or `out`
// ends.
void AddPartial(std::vector<float>& out, int sampleRate, long start, float frequency, float amplitude,
                float attack, float decay);

// A loop made from `s`, whose last `s.size() - n` samples run on past the loop's end: they are
// faded into the loop's first samples, so that its last sample runs on into its first.
std::vector<float> FoldIntoLoop(const std::vector<float>& s, size_t n);

}  // namespace synth
