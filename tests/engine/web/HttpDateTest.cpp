// ParseHttpDate: the HTTP standard's fixed date format as a UTC instant; every other text
// (outside data from any web server) gives no value.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/web/HttpDate.h"

namespace web_test {
namespace {

using namespace std::chrono;

TEST(HttpDate, TheFixedFormatIsAUtcInstant) {
  auto t = ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(*t, sys_days{1994y / November / 6} + hours{8} + minutes{49} + seconds{37});
  EXPECT_EQ(ParseHttpDate("  Thu, 29 Feb 2024 23:59:59 GMT\r"), sys_days{2024y / February / 29} + hours{23} +
                                                                      minutes{59} + seconds{59})
      << "blanks around the value are not part of it";
}

TEST(HttpDate, OtherTextsAreNoDate) {
  for (const std::string& text : std::vector<std::string>{"", "Sun, 06 Nov 1994 08:49:37 UTC", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994",
        "Sun, 30 Feb 1994 08:49:37 GMT", "Sun, 06 Nov 1994 24:49:37 GMT", "Sun, 06 Nov 1994 08:60:37 GMT",
        "Sun, 06 Xyz 1994 08:49:37 GMT", "Abc, 06 Nov 1994 08:49:37 GMT", "Sun, 6 Nov 1994 08:49:37 GMT",
        "Sun, 06 Nov 1994 08:49:37 GMT and more", std::string("Sun, 06 Nov 1994\0 08:49:37 GMT", 30)}) {
    EXPECT_FALSE(ParseHttpDate(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace web_test
