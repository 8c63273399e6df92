// Matchers: VecNear and ColorNear accept within the tolerance on every component, say which
// component is off and by how much, and glm values print as numbers that read back exactly.
#include "support/Matchers.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Not;

// Calls the matcher directly with a listener that collects text, so a test can compare the
// explanation itself. The match result is dropped; a vector within tolerance gives an empty
// string, since VecNearMatcher writes only on a mismatch.
std::string Explain(const ::testing::Matcher<glm::vec3>& m, glm::vec3 actual) {
  ::testing::StringMatchResultListener listener;
  m.MatchAndExplain(actual, &listener);
  return listener.str();
}

TEST(Matchers, VecNearChecksEveryComponentAndNamesTheWorst) {
  EXPECT_THAT(glm::vec3(1.0f, 2.0f, 3.00005f), VecNear({1, 2, 3}));
  EXPECT_THAT(glm::vec3(1.0f, 2.5f, 3.0f), Not(VecNear({1, 2, 3})));
  EXPECT_THAT(glm::vec3(1.0f, 2.0f, NAN), Not(VecNear({1, 2, 3}))) << "a NaN is never near";
  // x is off by about 0.05, inside the tolerance of 0.1, and z by 0.5, so only the largest
  // difference is named.
  EXPECT_EQ(Explain(VecNear({1, 2, 3}, 0.1f), {1.05f, 2.0f, 2.5f}), "z is off by 0.5");
  EXPECT_EQ(::testing::DescribeMatcher<glm::vec3>(VecNear({1, 0.1f, 3}, 0.01f)), "is within 0.01 of (1, 0.1, 3)");
  EXPECT_THAT(glm::vec2(0.5f, 0.5f), VecNear({0.5f, 0.5f}));
}

TEST(Matchers, VecsNearComparesListsElementByElement) {
  const std::vector<glm::vec2> square{{0, 0}, {1, 0}, {1, 1}};
  EXPECT_THAT(square, VecsNear(std::vector<glm::vec2>{{0, 0}, {1, 0.00001f}, {1, 1}}));
  // Both expected elements match, so it is the count, two against three, that fails.
  EXPECT_THAT(square, Not(VecsNear(std::vector<glm::vec2>{{0, 0}, {1, 0}})));
  EXPECT_THAT(square, Not(VecsNear(std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 2}})));
}

TEST(Matchers, ColorNearAllowsHalfAnEightBitStepAndPrintsHex) {
  EXPECT_EQ(RgbColor(0x6B4A2B), glm::vec4(0x6B / 255.0f, 0x4A / 255.0f, 0x2B / 255.0f, 1.0f));
  // Half a step is 0.5 / 255, about 0.00196, so 0.001 passes; the next line is off by a whole
  // step, about 0.0039, and fails.
  EXPECT_THAT(glm::vec4(0x6B / 255.0f + 0.001f, 0x4A / 255.0f, 0x2B / 255.0f, 1), ColorNear(RgbColor(0x6B4A2B)));
  EXPECT_THAT(glm::vec4(0x6C / 255.0f, 0x4A / 255.0f, 0x2B / 255.0f, 1), Not(ColorNear(RgbColor(0x6B4A2B))));
  // Alpha 0.5 becomes 127.5, which lround takes away from zero to 128, hence the final 80.
  EXPECT_THAT(::testing::DescribeMatcher<glm::vec4>(ColorNear({1, 0, 0, 0.5f}, 0.01f)),
              ::testing::EndsWith("#FF000080"));
}

TEST(Matchers, GlmValuesPrintExactly) {
  EXPECT_EQ(::testing::PrintToString(glm::vec3(0.1f, 2.0f, -3.5f)), "(0.1, 2, -3.5)");
  // At six digits both would print as 1; ExactNumber adds digits until the text reads back as the
  // same float, here 1.0000001.
  EXPECT_NE(::testing::PrintToString(glm::vec2(1.0f)), ::testing::PrintToString(glm::vec2(std::nextafter(1.0f, 2.0f))))
      << "values one bit apart print apart";
  // The glm constructor takes w first, so this is the identity rotation.
  EXPECT_EQ(::testing::PrintToString(glm::quat(1, 0, 0, 0)), "quat(w 1, x 0, y 0, z 0)");
}

}  // namespace
