// What the player hears of a campfire by its distance and level.
#include <gtest/gtest.h>

#include <cmath>

#include "buildings/CampSounds.h"

namespace buildings_test {
namespace {

TEST(CampSounds, TheCrackleIsLoudestBesideALitFireAndFadesToSilenceByDistance) {
  struct Case {
    int level;
    float distance;
    float low, high;
  };
  const Case cases[] = {
      {0, 0.0f, 0.0f, 0.0f},                   // not lit: silent
      {1, 0.0f, 0.7f, 0.7f},                   // beside a first-level fire
      {1, kCrackleNear, 0.7f, 0.7f},
      {4, 1.0f, 1.0f, 1.0f},                   // the top level is the loudest
      {9, 1.0f, 1.0f, 1.0f},                   // a level past the top counts as the top
      {1, (kCrackleNear + kCrackleFar) / 2, 0.1f, 0.3f},
      {1, kCrackleFar, 0.0f, 0.0f},
      {3, 100.0f, 0.0f, 0.0f},
      {2, NAN, 0.0f, 0.0f},                    // a broken position is silence, not noise
  };
  for (const Case& c : cases) {
    const float level = CrackleLevel(c.level, c.distance);
    EXPECT_GE(level, c.low - 1e-5f) << "level " << c.level << " at " << c.distance << " m";
    EXPECT_LE(level, c.high + 1e-5f) << "level " << c.level << " at " << c.distance << " m";
  }
  float last = 2.0f;
  for (float d = 0.0f; d <= kCrackleFar + 1.0f; d += 0.5f) {
    EXPECT_LE(CrackleLevel(2, d), last) << "never louder further away, at " << d << " m";
    last = CrackleLevel(2, d);
  }
}

}  // namespace
}  // namespace buildings_test
