// DateTime: the ISO 8601 text the daily dates are stored as (and its reader, given any text),
// the 05:00 daily boundary, and the countdown text of a span.
#include <string>

#include <gtest/gtest.h>

#include "meta/DateTime.h"

namespace meta_test {
namespace {

using namespace std::chrono;

// The 640 ms are cut off, not rounded up, so the text reads back as the whole second and not as
// the value it was made from. MinDateTime() falls in year 1, which takes the padded four-digit
// year "0001" and survives the round trip unchanged.
TEST(DateTime, TextIsIsoToTheSecondAndReadsBack) {
  const DateTime when = MakeDateTime(2026, 1, 12, 4, 59, 7) + milliseconds{640};
  EXPECT_EQ(DateTimeText(when), "2026-01-12T04:59:07");
  ASSERT_TRUE(ParseDateTimeText("2026-01-12T04:59:07").has_value());
  EXPECT_EQ(*ParseDateTimeText("2026-01-12T04:59:07"), MakeDateTime(2026, 1, 12, 4, 59, 7));
  EXPECT_EQ(DateTimeText(MinDateTime()), "0001-01-01T00:00:00");
  EXPECT_EQ(ParseDateTimeText(DateTimeText(MinDateTime())), MinDateTime());
}

TEST(DateTime, AnythingButTheStoredFormIsNoDate) {
  // Some entries have the right shape and still fail on their values: 30 February, hour 24 and
  // year 0. Others hold a valid time in a neighbouring form, with a space for the "T", a trailing
  // "Z" or a one-digit month.
  for (const char* text : {"", "12.01.2026 04:59:07", "1/12/2026 4:59:07 AM", "2026-02-30T00:00:00",
                           "2026-01-12T24:00:00", "2026-01-12 04:59:07", "2026-01-12T04:59:07Z", "0000-01-01T00:00:00",
                           "2026-1-12T04:59:07", "\xff\xfe\x00garbage-bytes"}) {
    EXPECT_FALSE(ParseDateTimeText(text).has_value()) << text;
  }
}

TEST(DateTime, TheBoundaryIsFiveOClockOnTheSameDayBeforeItAndTheNextDayFromIt) {
  EXPECT_EQ(NextDailyBoundary(MakeDateTime(2026, 1, 12, 4, 30)), MakeDateTime(2026, 1, 12, 5));
  EXPECT_EQ(NextDailyBoundary(MakeDateTime(2026, 1, 12, 4, 59, 59)), MakeDateTime(2026, 1, 12, 5));
  // 05:00:00 already belongs to the new day: a second earlier gives the 12th, the exact hour gives
  // the 13th.
  EXPECT_EQ(NextDailyBoundary(MakeDateTime(2026, 1, 12, 5)), MakeDateTime(2026, 1, 13, 5));
  EXPECT_EQ(NextDailyBoundary(MakeDateTime(2026, 12, 31, 23, 59)), MakeDateTime(2027, 1, 1, 5));
  EXPECT_EQ(NextDailyBoundary(MinDateTime()), MakeDateTime(1, 1, 1, 5));
}

TEST(DateTime, SpanTextLeavesOutDaysAndLeadingZeros) {
  EXPECT_EQ(SpanText(hours{7} + minutes{5} + seconds{9}), "7:5:9");
  // Two days and 999 ms vanish, leaving "1:0:0"; a day count would have to be shown separately.
  EXPECT_EQ(SpanText(days{2} + hours{1} + milliseconds{999}), "1:0:0");
  EXPECT_EQ(SpanText(milliseconds{0}), "0:0:0");
  // A negative span is cut toward zero part by part, so -61 s becomes minus one minute and minus
  // one second.
  EXPECT_EQ(SpanText(-seconds{61}), "0:-1:-1");
}

}  // namespace
}  // namespace meta_test
