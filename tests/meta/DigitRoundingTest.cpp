// GeneralNumberText and DigitRounding: the number forms of the achievement formulas, and the
// level formulas built on them (LevelTarget, LevelReward: listed levels, then endless or max).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "meta/AchievementLevels.h"
#include "meta/DigitRounding.h"

namespace meta_test {
namespace {

// The expected values follow the length of the number's text. 1234 has one character more than
// three, so it is rounded to tens: 1230. 75.25 has five characters with its point, two too many,
// so it is rounded to hundreds: 0.7525 goes to 1, giving 100. Halves go to the even neighbour:
// 337.5 becomes 338, but 338.5 also becomes 338.
TEST(DigitRounding, KeepsThreeLeadingDigitsCountingTheFractionsCharacters) {
  struct Case {
    float x;
    float expected;
  };
  for (Case c : {Case{150, 150}, Case{1234, 1230}, Case{12345, 12300}, Case{75.25f, 100}, Case{3375, 3380},
                 Case{1500, 1500}, Case{3385, 3380}, Case{999, 999}, Case{0, 0}}) {
    EXPECT_FLOAT_EQ(DigitRounding(c.x, 3), c.expected) << c.x;
  }
  // Three characters are too many here, but the power of ten is capped at the 2 digits asked for,
  // so the result is 12300 and not 12000. With 0 digits the cap is 0 and nothing is rounded.
  EXPECT_FLOAT_EQ(DigitRounding(12345, 2), 12300) << "e is at most the digits asked for";
  EXPECT_FLOAT_EQ(DigitRounding(12345, 0), 12345);
}

TEST(DigitRounding, GeneralNumberFormatHasSevenSignificantDigitsAndNoTrailingZeros) {
  struct Case {
    float x;
    const char* text;
  };
  // The exponent form starts at eight digits before the point and below 0.0001, and its exponent
  // has at least two digits.
  for (Case c : {Case{75.25f, "75.25"}, Case{1500, "1500"}, Case{12345678, "1.234568E+07"}, Case{10, "10"},
                 Case{0.5f, "0.5"}, Case{0.0001f, "0.0001"}, Case{0.00001f, "1E-05"}, Case{1234567, "1234567"}}) {
    EXPECT_EQ(GeneralNumberText(c.x), c.text) << c.x;
  }
  // A length taken from this text is 12, though the number has eight digits.
  EXPECT_EQ(GeneralNumberText(12345678).size(), 12u);
}

TEST(AchievementLevels, ListedTargetsThenMaxLevelWhenNotEndless) {
  AchievementConfig config;
  config.value = {100, 500};
  config.reward = {10, 50};
  // Starting from true shows that LevelTarget clears the flag for a listed level instead of
  // leaving it alone.
  bool max = true;
  EXPECT_FLOAT_EQ(LevelTarget(config, 0, max), 100);
  EXPECT_FALSE(max);
  EXPECT_FLOAT_EQ(LevelReward(config, 1, max), 50);
  // Index 2 is past the two listed levels. An infinite target can't be reached by any finite
  // progress.
  EXPECT_TRUE(std::isinf(LevelTarget(config, 2, max)));
  EXPECT_TRUE(max);
  EXPECT_FLOAT_EQ(LevelReward(config, 2, max), 0);
  EXPECT_TRUE(max);
}

TEST(AchievementLevels, EndlessLevelsFollowTheRoundedFormula) {
  AchievementConfig config;
  config.value = {100};
  config.reward = {5};
  config.endless = true;
  config.valuePerLevelStart = 1000;
  config.valuePerLevelMulty = 0.5f;
  config.rewardPerLevelStart = 20;
  config.rewardPerLevelAdd = 7;
  bool max = true;
  EXPECT_FLOAT_EQ(LevelTarget(config, 0, max), 100) << "the list comes first";
  // Each level multiplies by 1 + 0.5, with the power taken from the overall level index, not from
  // the end of the list: 1000 x 1.5 = 1500, then 2250, then 3375.
  EXPECT_FLOAT_EQ(LevelTarget(config, 1, max), 1500);
  EXPECT_FLOAT_EQ(LevelTarget(config, 2, max), 2250);
  EXPECT_FLOAT_EQ(LevelTarget(config, 3, max), 3380) << "raw 3375, rounded with halves to even";
  EXPECT_FALSE(max);
  EXPECT_FLOAT_EQ(LevelReward(config, 0, max), 5);
  EXPECT_FLOAT_EQ(LevelReward(config, 3, max), 41) << "20 + 7 x 3";
}

TEST(AchievementLevels, AConfigurationWithFewerRewardsThanTargetsIsRefused) {
  AchievementConfig config;
  config.value = {100, 200};
  config.reward = {1};
  EXPECT_STRNE(ConfigurationProblem(config), "");
  config.reward = {1, 2};
  EXPECT_STREQ(ConfigurationProblem(config), "");
}

}  // namespace
}  // namespace meta_test
