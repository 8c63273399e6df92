// The master bus's limiter: under the ceiling it only delays; above it no sample gets out over
// the ceiling, the gain falls before the peak arrives and comes back after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace peak_limiter_test {
namespace {

// Runs test signals through a limiter in place and compares what comes out with what went in. Sine
// makes the tones for the first test; the other two fill a buffer with one value and plant a spike
// or non-finite samples in it. The output lags the input by kDelay samples, so a sample put in at
// i is looked for at i + kDelay.
constexpr int kRate = 44100;
constexpr int kDelay = PeakLimiter::kLookahead - 1;

std::vector<float> Sine(float amplitude, float hertz, int frames) {
  std::vector<float> s(static_cast<size_t>(frames));
  // The product is already a float when it is divided by kRate, so no integer division takes
  // place. At 44100 Hz a 55 Hz tone takes about 802 samples a cycle and a 5000 Hz one about 9.
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = amplitude * std::sin(6.2831853f * hertz * i / kRate);
  return s;
}

TEST(PeakLimiter, KeepsEverySampleUnderTheCeilingAndPassesQuietSoundUntouched) {
  struct Case {
    const char* what;
    float amplitude;
    float hertz;
  };
  const Case cases[] = {{"quiet", 0.5f, 440.0f},     {"just under", 0.89f, 440.0f}, {"twice full scale", 2.0f, 440.0f},
                        {"ten times, low", 10.0f, 55.0f}, {"ten times, high", 10.0f, 5000.0f}};
  for (const Case& c : cases) {
    PeakLimiter limiter(kRate);
    std::vector<float> in = Sine(c.amplitude, c.hertz, kRate / 2);
    std::vector<float> out = in;
    limiter.Process(out.data(), static_cast<int>(out.size()));
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, PeakLimiter::kCeiling) << c.what;
    if (c.amplitude <= PeakLimiter::kCeiling) {
      // The first kDelay samples out come from before the input began, so they have no input
      // sample to be held against.
      for (size_t i = kDelay; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - kDelay]) << c.what << " at " << i;
    } else {
      EXPECT_GT(peak, PeakLimiter::kCeiling * 0.97f) << c.what << ": limited to the ceiling, not far below it";
    }
  }
}

TEST(PeakLimiter, LowersTheGainBeforeASpikeAndBringsItBack) {
  PeakLimiter limiter(kRate, 0.05f);
  std::vector<float> s(static_cast<size_t>(kRate), 0.4f);
  const size_t spike = 10000;
  s[spike] = 4.0f;
  limiter.Process(s.data(), static_cast<int>(s.size()));
  EXPECT_NEAR(s[spike + kDelay], PeakLimiter::kCeiling, 1e-3f) << "the spike at the ceiling";
  EXPECT_LT(s[spike + kDelay - 10], 0.4f) << "the samples before it are already lowered: it looked ahead";
  // The index works out to spike - 6, six samples before the spike is fed in.
  EXPECT_FLOAT_EQ(s[spike + kDelay - PeakLimiter::kLookahead - 5], 0.4f) << "but no earlier than the look-ahead";
  float largestStep = 0.0f;
  // Near the spike the gain has to fall to kCeiling / 4, which takes 0.4 down to kCeiling / 10.
  // Done at once that would be a step of at least 0.3 for a ceiling up to 1.
  for (size_t i = spike; i < spike + 2 * PeakLimiter::kLookahead; ++i) {
    if (i == spike + kDelay || i == spike + kDelay + 1) continue;  // the spike itself
    largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  }
  EXPECT_LT(largestStep, 0.05f) << "the gain moves in a ramp, not a jump";
  EXPECT_NEAR(s.back(), 0.4f, 1e-3f) << "the gain comes back once the spike has passed";
  EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f);
}

TEST(PeakLimiter, ASampleThatIsNotANumberBecomesSilence) {
  PeakLimiter limiter(kRate);
  std::vector<float> s(256, 0.25f);
  // Arithmetic with a NaN gives NaN, so one that got into the running gain would spoil the samples
  // after it.
  s[10] = std::nanf("");
  s[11] = INFINITY;
  limiter.Process(s.data(), static_cast<int>(s.size()));
  for (float v : s) ASSERT_TRUE(std::isfinite(v));
  EXPECT_EQ(s[10 + kDelay], 0.0f);
  EXPECT_FLOAT_EQ(s.back(), 0.25f) << "and the rest plays on";
}

}  // namespace
}  // namespace peak_limiter_test
