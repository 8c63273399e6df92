// The web build's standard-library stand-ins (src/engine/browser/compat/LibcxxCompat.h): floating
// from_chars reads what the desktop's libstdc++ reads and stops where it stops; to_chars gives
// a text that reads back exactly; bit_cast keeps the bits.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Each row gives the input, the expected error and how many characters are read. A failed match
// returns the start pointer, so invalid_argument goes with 0. An out-of-range number has still
// been matched whole, so "1e400" counts 5.
TEST(LibcxxCompat, FromCharsReadsAndStopsAsTheDesktopDoes) {
  struct Case {
    const char* text;
    std::errc error;
    size_t consumed;
    double value;
  };
  // In "-0.125e2x" the number is the first 8 characters, -0.125 times 100, and reading stops at
  // the x without an error.
  const Case cases[] = {
      {"2.5", std::errc(), 3, 2.5},
      {"-0.125e2x", std::errc(), 8, -12.5},
      {"1e400", std::errc::result_out_of_range, 5, 0},
      {"+1", std::errc::invalid_argument, 0, 0},
      {" 1", std::errc::invalid_argument, 0, 0},
      {"0x1p3", std::errc(), 1, 0},  // the hex form is not general: "0" is read
      {"abc", std::errc::invalid_argument, 0, 0},
      {"", std::errc::invalid_argument, 0, 0},
      {"-", std::errc::invalid_argument, 0, 0},
      {"inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(static_cast<size_t>(end - text.data()), c.consumed);
    // On an error from_chars leaves its output alone, so the 0 in those rows is only a filler and
    // isn't compared.
    if (c.error == std::errc()) EXPECT_EQ(value, c.value);
  }
  // 1e39 fits a double but lies above the largest float, about 3.4e38, so the range has to be
  // judged by the target type.
  float f = 0;
  const std::string big = "1e39";
  EXPECT_EQ(std::from_chars(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range)
      << "beyond a float";
}

TEST(LibcxxCompat, ToCharsReadsBackExactly) {
  for (float f : {0.1f, 1.0f / 3.0f, 16777216.0f, 1e-30f, -2.5f, std::numeric_limits<float>::max()}) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, f);
    ASSERT_EQ(error, std::errc());
    float back = 0;
    // to_chars writes no terminating zero, so the text must be bounded by the end it returned.
    std::from_chars(text, end, back);
    EXPECT_EQ(back, f) << std::string(text, end);
  }
  // The shortest text for 0.1 is "0.1", three characters, one more than the buffer holds.
  char small[2];
  EXPECT_EQ(std::to_chars(small, small + 2, 0.1).ec, std::errc::value_too_large);
}

TEST(LibcxxCompat, BitCastKeepsTheBits) {
  // 1.0f has a biased exponent of 127 and no mantissa bits, and 127 << 23 is 0x3F800000.
  EXPECT_EQ(std::bit_cast<uint32_t>(1.0f), 0x3F800000u);
  EXPECT_EQ(std::bit_cast<double>(uint64_t{0x4000000000000000}), 2.0);
}

}  // namespace
