// The synthesised sounds: every effect's variants, the crackle loop and the two music loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SoundSynth.h"
#include "support/SoundSamples.h"

namespace sound_synth_test {
namespace {

// Synthesises the effects and loops directly, with no mixer, and checks the raw samples for
// length, peak, clean joins and repeatability. ExpectSeamless is shared by the crackle and music
// tests; the effects are checked for a quiet last sample instead, as they are not looped.
constexpr int kRate = 22050;

using test_support::Peak;

// No click where a loop starts again: the step over the seam is like the steps inside it.
void ExpectSeamless(const std::vector<float>& loop, const char* what) {
  ASSERT_FALSE(loop.empty()) << what;
  float largest = 0.0f;
  // The loop's own largest step sets the scale: if neighbours differ by up to 0.02, the jump from
  // the last sample to the first may be up to 0.03.
  for (size_t i = 1; i < loop.size(); ++i) largest = std::max(largest, std::abs(loop[i] - loop[i - 1]));
  EXPECT_LE(std::abs(loop.back() - loop.front()), largest * 1.5f) << what;
}

TEST(SoundSynth, EveryEffectsVariantsAreShortAudibleInRangeAndDistinct) {
  // Goes through the enum's own entries, so an effect added there is tested without a change here.
  for (const EnumEntry& entry : EnumEntries<SoundEffect>()) {
    const auto e = static_cast<SoundEffect>(entry.value);
    std::vector<std::vector<float>> variants;
    for (int v = 0; v < kEffectVariants; ++v) {
      std::vector<float> s = SynthesizeEffect(e, v, kRate);
      // A fiftieth of a second, 441 samples. The upper bound multiplies before it divides, giving
      // 33075; 3 / 2 taken first would be 1.
      EXPECT_GT(s.size(), static_cast<size_t>(kRate / 50)) << entry.name << " " << v;
      EXPECT_LT(s.size(), static_cast<size_t>(kRate * 3 / 2)) << entry.name << " lasts under a second and a half";
      EXPECT_GT(Peak(s), 0.05f) << entry.name << " " << v;
      EXPECT_LE(Peak(s), 1.0f) << entry.name << " " << v;
      EXPECT_LT(std::abs(s.back()), 0.01f) << entry.name << " fades out instead of clicking";
      for (const std::vector<float>& earlier : variants) EXPECT_NE(s, earlier) << entry.name << ": variants differ";
      variants.push_back(std::move(s));
    }
    // Made again after the other variants, so a random source carried over from one call to the
    // next would show up as a difference.
    EXPECT_EQ(SynthesizeEffect(e, 1, kRate), variants[1]) << entry.name << " is the same on every run";
  }
}

TEST(SoundSynth, TheCrackleLoopIsAudibleAndJoinsItself) {
  std::vector<float> loop = SynthesizeCrackleLoop(kRate, 2.0f);
  ASSERT_EQ(loop.size(), static_cast<size_t>(kRate * 2));
  EXPECT_NEAR(Peak(loop), 0.5f, 1e-4f);
  ExpectSeamless(loop, "crackle");
}

TEST(MusicSynth, TheColdAndWarmLoopsMatchInLengthAreQuietDifferAndJoinThemselves) {
  std::vector<float> cold = SynthesizeColdMusic(kRate, 8.0f);
  std::vector<float> warm = SynthesizeWarmMusic(kRate, 8.0f);
  ASSERT_EQ(cold.size(), static_cast<size_t>(kRate * 8));
  // A failed ASSERT ends the test here, which also keeps the sum below from indexing past the end
  // of the shorter loop.
  ASSERT_EQ(warm.size(), cold.size()) << "one play position serves both";
  EXPECT_NEAR(Peak(cold), kMusicPeak, 1e-4f);
  EXPECT_NEAR(Peak(warm), kMusicPeak, 1e-4f);
  ExpectSeamless(cold, "cold music");
  ExpectSeamless(warm, "warm music");
  double difference = 0.0, energy = 0.0;
  for (size_t i = 0; i < cold.size(); ++i) {
    // Two identical loops would give a difference of 0. The sum of the cold loop's magnitudes is
    // the yardstick, so the result does not depend on how loud or long the loops are.
    difference += std::abs(cold[i] - warm[i]);
    energy += std::abs(cold[i]);
  }
  EXPECT_GT(difference, energy * 0.5) << "two pieces, not one";
  EXPECT_EQ(SynthesizeWarmMusic(kRate, 8.0f), warm) << "the same on every run";
}

}  // namespace
}  // namespace sound_synth_test
