// AchievementData: the run-time record of one achievement or daily quest, owned by its manager
// (Achievemnts or DailyQuests) for the scene's lifetime. Only `level` (and for quests the
// baseline and cooldown) is stored; the rest is measured or follows from the level.
#pragma once

#include <cstdint>
#include <limits>

#include "data/AchievementConfig.h"
#include "data/Enums.h"

struct AchievementData {
  AchievementType type = AchievementType::Money;
  const AchievementConfig* config = nullptr;
  float need = 0;       // target of the current level (absolute for quests); +infinity at max level
  float value = 0;      // measured now
  float oldValue = 0;   // baseline: 0 for achievements, the day's starting value for quests
  float progress = 0;   // 0..1; 1 means the level can be collected
  int32_t level = 0;    // levels collected so far
  bool isMaxLevel = false;
  int32_t daysCooldown = 0;  // daily quests: boundaries left until the quest restarts
  float reward = 0;     // reward of the current level; 0 at max level

  static constexpr float kNoLevel = std::numeric_limits<float>::infinity();
};
