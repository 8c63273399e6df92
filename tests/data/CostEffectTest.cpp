// NextPrice of a personal-upgrade table: the next row's cost from each level below the top, and
// no price at the top level, below level 0 or where the table stops short.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/CostEffect.h"

namespace {

TEST(PersonalUpgradePrice, IsTheNextRowsCostUpToTheTopLevel) {
  const std::vector<CostEffect> table = {{1.0f, 0}, {0.8f, 10}, {0.6f, 30}, {0.45f, 70}};
  const std::vector<CostEffect> shortTable = {{1.0f, 0}, {0.8f, 10}};
  struct Case {
    const std::vector<CostEffect>* table;
    int level;
    std::optional<float> price;
  };
  for (const Case& c : {Case{&table, 0, 10.0f}, Case{&table, 2, 70.0f}, Case{&table, 3, std::nullopt},
                        Case{&table, -1, std::nullopt}, Case{&shortTable, 0, 10.0f},
                        Case{&shortTable, 1, std::nullopt}})
    EXPECT_EQ(NextPrice(*c.table, c.level), c.price) << "level " << c.level << " of " << c.table->size() << " rows";
}

}  // namespace
