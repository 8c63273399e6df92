// AchievementConfig: the definition of one achievement or daily quest, its listed levels and
// the formula that continues an endless one. GameConfig holds these by value, so a run-time
// record may point at one for as long as the configuration lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Reflection.h"

struct AchievementConfig {
  AchievementType type = AchievementType::Money;  // what is measured; one per type in a manager
  int32_t DaysCooldown = 1;  // daily quests: restart at every DaysCooldown-th daily boundary
  std::string Name;
  std::string description;
  std::string rewardPrefix;
  std::string rewardPostfix;
  std::vector<float> value;   // value[n] is the target of level n
  std::vector<float> reward;  // at least as many entries as value
  bool endless = false;       // levels go on past the lists, by the formulas below
  float valuePerLevelAdd = 0;
  float valuePerLevelMulty = 0;
  float valuePerLevelStart = 0;
  int32_t valueRoundToDigits = 3;
  float rewardPerLevelAdd = 0;
  float rewardPerLevelMulty = 0;
  float rewardPerLevelStart = 0;
  int32_t rewardRoundToDigits = 3;

  void Fields(FieldVisitor& f) {
    f("type", type);
    f("DaysCooldown", DaysCooldown);
    f("Name", Name);
    f("description", description);
    f("rewardPrefix", rewardPrefix);
    f("rewardPostfix", rewardPostfix);
    f("value", value);
    f("reward", reward);
    f("endless", endless);
    f("valuePerLevelAdd", valuePerLevelAdd);
    f("valuePerLevelMulty", valuePerLevelMulty);
    f("valuePerLevelStart", valuePerLevelStart);
    f("valueRoundToDigits", valueRoundToDigits);
    f("rewardPerLevelAdd", rewardPerLevelAdd);
    f("rewardPerLevelMulty", rewardPerLevelMulty);
    f("rewardPerLevelStart", rewardPerLevelStart);
    f("rewardRoundToDigits", rewardRoundToDigits);
  }
};
