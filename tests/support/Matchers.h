// Matchers for glm vectors and colours (support/Printers.h prints glm values in failures):
//   EXPECT_THAT(position, VecNear({1, 0, 2}));          each component within 1e-4
//   EXPECT_THAT(corners, VecsNear(expected, 1e-3f));     element by element, same count
//   EXPECT_THAT(tint, ColorNear(RgbColor(0x6B4A2B)));    each channel within half a step of 8 bits
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Printers.h"

namespace test_support {

template <class V>
class VecNearMatcher {
 public:
  using is_gtest_matcher = void;
  VecNearMatcher(V expected, float tolerance, bool colour)
      : expected_(expected), tolerance_(tolerance), colour_(colour) {}

  bool MatchAndExplain(const V& actual, ::testing::MatchResultListener* listener) const {
    float worst = 0.0f;
    int worstAt = 0;
    for (int i = 0; i < V::length(); ++i) {
      const float off = std::abs(static_cast<float>(actual[i] - expected_[i]));
      if (!(off <= worst)) {  // a NaN counts as the worst
        worst = off;
        worstAt = i;
      }
    }
    const bool near = worst <= tolerance_;
    if (!near) *listener << Axis(worstAt) << " is off by " << worst;
    return near;
  }
  void DescribeTo(std::ostream* os) const {
    *os << "is within " << tolerance_ << " of ";
    Print(os);
  }
  void DescribeNegationTo(std::ostream* os) const {
    *os << "is not within " << tolerance_ << " of ";
    Print(os);
  }

 private:
  std::string Axis(int i) const {
    static const char* const kVector[] = {"x", "y", "z", "w"};
    static const char* const kColour[] = {"red", "green", "blue", "alpha"};
    return colour_ ? kColour[i] : kVector[i];
  }
  void Print(std::ostream* os) const {
    glm::PrintTo(expected_, os);
    if (!colour_) return;
    *os << " #";
    for (int i = 0; i < V::length(); ++i) {
      char hex[4];
      const float channel = std::fmin(std::fmax(static_cast<float>(expected_[i]), 0.0f), 1.0f);
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(std::lround(channel * 255.0f)));
      *os << hex;
    }
  }

  V expected_;
  float tolerance_;
  bool colour_;
};

}  // namespace test_support

// Each component within `tolerance` of `expected`.
inline ::testing::Matcher<glm::vec2> VecNear(glm::vec2 expected, float tolerance = 1e-4f) {
  return test_support::VecNearMatcher<glm::vec2>(expected, tolerance, false);
}
inline ::testing::Matcher<glm::vec3> VecNear(glm::vec3 expected, float tolerance = 1e-4f) {
  return test_support::VecNearMatcher<glm::vec3>(expected, tolerance, false);
}
inline ::testing::Matcher<glm::vec4> VecNear(glm::vec4 expected, float tolerance = 1e-4f) {
  return test_support::VecNearMatcher<glm::vec4>(expected, tolerance, false);
}

// A list of vectors, each near its counterpart; a list of another length does not match.
template <class V>
::testing::Matcher<const std::vector<V>&> VecsNear(const std::vector<V>& expected, float tolerance = 1e-4f) {
  std::vector<::testing::Matcher<V>> each;
  for (const V& v : expected) each.push_back(VecNear(v, tolerance));
  return ::testing::ElementsAreArray(each);
}

// An RGBA colour, each channel within `tolerance`; the default allows for a trip through 8 bits.
inline ::testing::Matcher<glm::vec4> ColorNear(glm::vec4 expected, float tolerance = 0.5f / 255.0f) {
  return test_support::VecNearMatcher<glm::vec4>(expected, tolerance, true);
}

// The colour 0xRRGGBB, as content writes "#RRGGBB".
inline glm::vec4 RgbColor(uint32_t rgb, float alpha = 1.0f) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
