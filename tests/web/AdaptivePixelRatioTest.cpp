// The pixel ratio chosen from frame times: capped, lowered by how slow frames are, raised a step
// at a time when there is room, and a raise that does not fit taken back with a longer wait.
#include "engine/browser/AdaptivePixelRatio.h"

#include <gtest/gtest.h>

namespace {

// Feeds `windows` whole windows of frames of `ms` each; returns the ratio afterwards.
float Feed(AdaptivePixelRatio& r, double ms, int windows) {
  for (int i = 0; i < windows * AdaptivePixelRatio::Tuning{}.windowFrames; ++i) r.Add(ms);
  return r.ratio();
}

TEST(AdaptivePixelRatio, StartsAtTheDeviceRatioCapped) {
  struct Case {
    float device, expected;
  } cases[] = {{3.0f, 2.0f}, {2.0f, 2.0f}, {1.5f, 1.5f}, {1.0f, 1.0f}, {0.75f, 0.75f}, {0.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(AdaptivePixelRatio(c.device).ratio(), c.expected) << c.device;
}

TEST(AdaptivePixelRatio, SlowFramesLowerTheRatioByHowSlowTheyAre) {
  AdaptivePixelRatio mild(3.0f), severe(3.0f);
  EXPECT_FLOAT_EQ(Feed(mild, 24.0, 1), 1.5f);    // a little slow: a little lower
  EXPECT_FLOAT_EQ(Feed(severe, 90.0, 1), 1.0f);  // five times too slow: straight to the floor
  EXPECT_FLOAT_EQ(Feed(severe, 90.0, 3), 1.0f);  // and never below it
  AdaptivePixelRatio frames(3.0f);
  for (int i = 0; i < AdaptivePixelRatio::Tuning{}.windowFrames - 1; ++i) EXPECT_FALSE(frames.Add(90.0));
  EXPECT_TRUE(frames.Add(90.0));  // judged once a window is full
}

TEST(AdaptivePixelRatio, FramesAtPaceRaiseItAgainUpToTheCap) {
  AdaptivePixelRatio r(3.0f);
  Feed(r, 90.0, 1);
  EXPECT_FLOAT_EQ(Feed(r, 16.7, 3), 1.0f);  // waits a few windows first
  EXPECT_FLOAT_EQ(Feed(r, 16.7, 1), 1.25f);
  EXPECT_FLOAT_EQ(Feed(r, 16.7, 40), 2.0f);
  EXPECT_FLOAT_EQ(Feed(r, 18.5, 40), 2.0f);  // between pace and slow: stays
}

TEST(AdaptivePixelRatio, ARaiseThatDoesNotFitIsTakenBackAndTriedLessOften) {
  AdaptivePixelRatio r(2.0f);
  Feed(r, 30.0, 1);
  const float settled = r.ratio();
  ASSERT_LT(settled, 2.0f);
  Feed(r, 16.7, 4);
  ASSERT_FLOAT_EQ(r.ratio(), settled + 0.25f);
  EXPECT_FLOAT_EQ(Feed(r, 30.0, 1), settled);   // back one step, not lower
  EXPECT_FLOAT_EQ(Feed(r, 16.7, 7), settled);   // the next try waits twice as long
  EXPECT_FLOAT_EQ(Feed(r, 16.7, 1), settled + 0.25f);
}

}  // namespace
