// Frame-time statistics: nearest-rank median and 95th percentile, and the frame rate.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include "engine/render/FrameStats.h"

namespace {

// Checks that an empty FrameStats summarises to zeros, that samples may arrive out of order, and
// that a lone sample is both median and 95th percentile; Add takes seconds while the summary is in
// milliseconds.
TEST(FrameStats, SummarisesNearestRankPercentiles) {
  FrameStats stats;
  EXPECT_EQ(stats.Summarise().frames, 0u);
  EXPECT_EQ(stats.Summarise().fps, 0.0);
  // 1 .. 20 ms, out of order.
  for (int ms : {20, 1, 19, 2, 18, 3, 17, 4, 16, 5, 15, 6, 14, 7, 13, 8, 12, 9, 11, 10}) stats.Add(ms / 1000.0);
  FrameStats::Summary s = stats.Summarise();
  EXPECT_EQ(s.frames, 20u);
  // Nearest rank picks a real sample without interpolating: half of 20 is rank 10, and 95% of 20
  // is rank 19.
  EXPECT_DOUBLE_EQ(s.medianMs, 10.0);
  EXPECT_DOUBLE_EQ(s.p95Ms, 19.0);
  // The rate is frames over total time: 1 to 20 ms add up to 210 ms, so 20 / 0.210 is about 95.2.
  EXPECT_NEAR(s.fps, 20.0 / 0.210, 1e-9);
  EXPECT_EQ(FrameStats::Format(s), "20 frames, median 10.00 ms, 95th percentile 19.00 ms, 95.2 fps");

  FrameStats one;
  one.Add(0.004);
  EXPECT_DOUBLE_EQ(one.Summarise().p95Ms, 4.0);
  EXPECT_DOUBLE_EQ(one.Summarise().medianMs, 4.0);
}

}  // namespace

#endif
