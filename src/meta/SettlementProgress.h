// SettlementProgress: how far the level's settlement is from its goal, counted in levels: each
// campfire counts up to the goal's campfire level, the house up to the goal's house level.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct SettlementGoal;

struct SettlementProgress {
  int32_t fireLevels = 0;      // the campfires' levels, each counted up to the goal
  int32_t fireLevelsGoal = 0;  // the number of campfires times the goal's level
  int32_t house = 0;           // the house's level, counted up to the goal
  int32_t houseGoal = 0;

  // A level without campfires is never won: its goal could not be seen.
  bool met() const { return fireLevelsGoal > 0 && fireLevels >= fireLevelsGoal && house >= houseGoal; }
  // "Warm the whole settlement: 9/16 fire levels, house 3/4"
  std::string Text() const;
};

SettlementProgress MeasureSettlement(const SettlementGoal& goal, std::span<const int32_t> fireLevels, int32_t houseLevel);
