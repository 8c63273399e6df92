// SynthTools: the damped partial and the loop fold.
#include "engine/audio/SynthTools.h"

#include <algorithm>

namespace synth {

void AddPartial(std::vector<float>& out, int sampleRate, long start, float frequency, float amplitude,
                float attack, float decay) {
  if (frequency * 2.0f >= static_cast<float>(sampleRate)) return;  // above Nyquist: aliasing only
  const double rate = sampleRate;
  const long attackSamples = std::max(1L, static_cast<long>(attack * rate));
  const long length = attackSamples + static_cast<long>(decay * rate * kTailDecays);
  start = std::max(0L, start);
  const long count = std::min(length, static_cast<long>(out.size()) - start);
  if (count <= 0) return;
  // Four phasors, one sample apart, each turned by four samples' phase at a time: the lanes do
  // not wait on each other, and no sine is called per sample. The decay runs from the attack's
  // end (above 1 before it, where the linear attack is used instead).
  constexpr int kLanes = 4;
  const double w = kTwoPi * static_cast<double>(frequency) / rate;
  const double c4 = std::cos(kLanes * w), s4 = std::sin(kLanes * w);
  const double toDecay = 1.0 / (static_cast<double>(decay) * rate);
  const double fall4 = std::exp(-kLanes * toDecay);
  double c[kLanes], s[kLanes], envelope[kLanes];
  for (int j = 0; j < kLanes; ++j) {
    c[j] = std::cos(j * w);
    s[j] = std::sin(j * w);
    envelope[j] = std::exp(-(j - attackSamples) * toDecay);
  }
  float* to = out.data() + start;
  for (long i = 0; i < count; i += kLanes) {
    for (int j = 0; j < kLanes; ++j) {
      const long k = i + j;
      if (k >= count) break;
      const double level = k < attackSamples ? static_cast<double>(k) / attackSamples : envelope[j];
      to[k] += static_cast<float>(amplitude * level * s[j]);
      const double nc = c[j] * c4 - s[j] * s4;
      s[j] = s[j] * c4 + c[j] * s4;
      c[j] = nc;
      envelope[j] *= fall4;
    }
  }
}

std::vector<float> FoldIntoLoop(const std::vector<float>& s, size_t n) {
  n = std::min(n, s.size());
  std::vector<float> loop(s.begin(), s.begin() + static_cast<long>(n));
  const size_t fade = s.size() - n;
  for (size_t i = 0; i < fade && i < n; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(fade);
    loop[i] = s[i] * w + s[n + i] * (1.0f - w);
  }
  return loop;
}

}  // namespace synth
