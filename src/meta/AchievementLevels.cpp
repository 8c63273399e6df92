/*
 * Works out an achievement's target and reward for a level and how far the measured value has
 * come. Levels inside the config's value list use the listed numbers; beyond it an endless config
 * continues by formula and others are at max level.
 */
#include "meta/AchievementLevels.h"

#include <algorithm>
#include <cmath>

#include "meta/DigitRounding.h"

namespace {

// (1 + multy)^L x start + add x L, in single precision.
float Formula(float multy, float start, float add, int32_t level) {
  const float l = static_cast<float>(level);
  // With multy 0.5, start 100, add 10 and level 2 this is 2.25 x 100 + 20 = 245, before the caller
  // rounds it.
  return std::pow(1.0f + multy, l) * start + add * l;
}

bool Listed(const AchievementConfig& config, int32_t level) {
  // The sign is tested first, as a negative level cast to size_t would become huge.
  return level >= 0 && static_cast<size_t>(level) < config.value.size();
}

}  // namespace

float LevelTarget(const AchievementConfig& config, int32_t level, bool& isMaxLevel) {
  isMaxLevel = false;
  if (Listed(config, level)) return config.value[static_cast<size_t>(level)];
  if (!config.endless) {
    isMaxLevel = true;
    return AchievementData::kNoLevel;
  }
  return DigitRounding(Formula(config.valuePerLevelMulty, config.valuePerLevelStart, config.valuePerLevelAdd, level),
                       config.valueRoundToDigits);
}

float LevelReward(const AchievementConfig& config, int32_t level, bool& isMaxLevel) {
  isMaxLevel = false;
  // The target list decides whether a level is listed.
  if (Listed(config, level) && static_cast<size_t>(level) < config.reward.size())
    return config.reward[static_cast<size_t>(level)];
  // Also reached when the reward list is the shorter one: with three values, two rewards and no
  // endless, level 2 has a target but gives 0 and reports max level.
  if (!config.endless) {
    isMaxLevel = true;
    return 0;
  }
  return DigitRounding(
      Formula(config.rewardPerLevelMulty, config.rewardPerLevelStart, config.rewardPerLevelAdd, level),
      config.rewardRoundToDigits);
}

bool HasLevelToReach(const AchievementData& data) {
  if (!data.config) return false;
  return Listed(*data.config, data.level) || data.config->endless;
}

bool UpdateProgress(AchievementData& data) {
  const float span = data.need - data.oldValue;
  // Baseline 20, need 50 and value 35 give 15 / 30 = 0.5. A span of zero or less counts as
  // complete, which also avoids dividing by zero.
  float ratio = span > 0 ? (data.value - data.oldValue) / span : 1.0f;
  // Infinity over infinity is NaN, which clamp would let through.
  if (std::isnan(ratio)) ratio = 0;
  data.progress = std::clamp(ratio, 0.0f, 1.0f);
  return data.progress >= 1.0f;
}

// An empty string means no problem was found.
const char* ConfigurationProblem(const AchievementConfig& config) {
  if (config.reward.size() < config.value.size()) return "its reward list is shorter than its value list";
  if (config.value.empty() && !config.endless) return "it lists no target and is not endless";
  return "";
}
