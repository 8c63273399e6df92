// CostEffect: one row of a personal-upgrade table. The row index is the upgrade level (0 to 3);
// the price of the next upgrade from level L is row L+1's cost.
#pragma once

#include <optional>
#include <vector>

#include "engine/Reflection.h"

// The top level of every personal upgrade: its table holds the rows of levels 0 to 3.
inline constexpr int kTopUpgradeLevel = 3;

struct CostEffect {
  float effect = 0;  // the value in force at this level
  float cost = 0;    // the money price of reaching this level

  bool operator==(const CostEffect&) const = default;

  void Fields(FieldVisitor& f) {
    f("effect", effect);
    f("cost", cost);
  }
};

// The price of rising from `level` in the personal-upgrade table `table`: row level+1's cost;
// nothing at the top level, below level 0 or past the table.
inline std::optional<float> NextPrice(const std::vector<CostEffect>& table, int level) {
  if (level < 0 || level >= kTopUpgradeLevel || static_cast<size_t>(level) + 1 >= table.size()) return std::nullopt;
  return table[static_cast<size_t>(level) + 1].cost;
}
