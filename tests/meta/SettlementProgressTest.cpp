// The settlement's goal counted in levels: the banner's text, when the goal is met, and a goal
// of other levels set in content.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/SettlementConfig.h"
#include "meta/SettlementProgress.h"
#include "support/PrintCase.h"

namespace meta_test {
namespace {

struct ProgressCase : test_support::NamedCase {
  SettlementGoal goal;
  std::vector<int32_t> fires;
  int32_t house;
  std::string text;
  bool met;
};

class SettlementProgressCases : public testing::TestWithParam<ProgressCase> {};

TEST_P(SettlementProgressCases, CountsEachLevelUpToTheGoal) {
  const ProgressCase& c = GetParam();
  const SettlementProgress progress = MeasureSettlement(c.goal, c.fires, c.house);
  EXPECT_EQ(progress.Text(), c.text);
  EXPECT_EQ(progress.met(), c.met);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, SettlementProgressCases,
    testing::Values(
        ProgressCase{{"after the tutorial"}, {}, {4, 2, 2, 1}, 3, "Warm the whole settlement: 9/16 fire levels, house 3/4", false},
        ProgressCase{{"a new level"}, {}, {1, 0, 0, 0}, 0, "Warm the whole settlement: 1/16 fire levels, house 0/4", false},
        ProgressCase{{"every fire at the top but the house one short"}, {}, {4, 4, 4, 4}, 3,
                     "Warm the whole settlement: 16/16 fire levels, house 3/4", false},
        ProgressCase{{"the house at the top but one fire one short"}, {}, {4, 4, 3, 4}, 4,
                     "Warm the whole settlement: 15/16 fire levels, house 4/4", false},
        ProgressCase{{"everything at the top"}, {}, {4, 4, 4, 4}, 4, "Warm the whole settlement: 16/16 fire levels, house 4/4", true},
        // A record from damaged storage is checked at load; the count never passes the goal or 0.
        ProgressCase{{"levels past the goal and below 0 count as the goal and 0"}, {}, {9, -3, 4, 4}, 7,
                     "Warm the whole settlement: 12/16 fire levels, house 4/4", false},
        ProgressCase{{"a content goal of level 2 and house 3"}, {2, 3}, {2, 3, 2}, 3,
                     "Warm the whole settlement: 6/6 fire levels, house 3/3", true},
        ProgressCase{{"a level without campfires is never won"}, {}, {}, 4, "Warm the whole settlement: 0/0 fire levels, house 4/4", false}),
    test_support::CaseName());

}  // namespace
}  // namespace meta_test
