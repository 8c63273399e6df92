// The settlement's goal and the workers' credit for the time the game was closed: content
// values of GameConfig.
#pragma once

#include <cstdint>

#include "engine/Reflection.h"

// The level is won when every campfire stands at `campfireLevel` or above and the house at
// `houseLevel` or above. The defaults are the top levels of both.
struct SettlementGoal {
  int32_t campfireLevel = 4;
  int32_t houseLevel = 4;

  void Fields(FieldVisitor& f) {
    f("campfireLevel", campfireLevel);
    f("houseLevel", houseLevel);
  }
};

// What one fed worker brings in per hour while the game is closed, and the longest absence
// counted. Workers never harvest wheat, so there is no rate for it.
struct AwayCreditConfig {
  float maxHours = 3;
  float woodPerWorkerHour = 40;
  float stonePerWorkerHour = 16;

  void Fields(FieldVisitor& f) {
    f("maxHours", maxHours);
    f("woodPerWorkerHour", woodPerWorkerHour);
    f("stonePerWorkerHour", stonePerWorkerHour);
  }
};
