// The level formulas shared by achievements and daily quests: a level's target and reward from
// the configuration's lists, then (when endless) from its formulas with digit-rounding; and the
// ready check. Targets here are relative: a quest adds its baseline.
#pragma once

#include <cstdint>

#include "meta/AchievementData.h"

// The target of `level`; +infinity (and isMaxLevel) past the last listed level of a
// configuration that is not endless.
float LevelTarget(const AchievementConfig& config, int32_t level, bool& isMaxLevel);
// The reward of `level`; 0 (and isMaxLevel) past the last listed level of one not endless.
float LevelReward(const AchievementConfig& config, int32_t level, bool& isMaxLevel);
// False once a configuration that is not endless has run out of listed levels.
bool HasLevelToReach(const AchievementData& data);
// progress = clamp((value - oldValue) / (need - oldValue), 0, 1); 1 when ready (returned).
bool UpdateProgress(AchievementData& data);
// A configuration the managers can run: its problem in words, or "" when it is fine.
const char* ConfigurationProblem(const AchievementConfig& config);
