// Counting the settlement's levels against its goal.
#include "meta/SettlementProgress.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/SettlementConfig.h"

std::string SettlementProgress::Text() const {
  return fmt::format("Warm the whole settlement: {}/{} fire levels, house {}/{}", fireLevels, fireLevelsGoal, house,
                     houseGoal);
}

// With no campfires both fire sums stay 0 and only the house part counts.
SettlementProgress MeasureSettlement(const SettlementGoal& goal, std::span<const int32_t> fireLevels, int32_t houseLevel) {
  // A goal below level 0 asks nothing of that part.
  const int32_t fireGoal = std::max(goal.campfireLevel, 0);
  SettlementProgress progress;
  progress.houseGoal = std::max(goal.houseLevel, 0);
  progress.house = std::clamp(houseLevel, 0, progress.houseGoal);
  for (int32_t level : fireLevels) {
    // Clamped per fire, so one raised past the goal cannot make up for another: with a goal of 3,
    // levels 5 and 1 count as 3 + 1 = 4 of 6.
    progress.fireLevels += std::clamp(level, 0, fireGoal);
    progress.fireLevelsGoal += fireGoal;
  }
  return progress;
}
