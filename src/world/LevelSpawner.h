// LevelSpawner: copies the level template chosen by the player's level number into the scene
// when the game state is first entered. It comes before FinalizeLoading in the state's order.
#pragma once

#include <cstdint>
#include <string>

#include "framework/GameSystem.h"

class LevelSpawner : public Tarvel::GameSystem {
 public:
  int32_t startLevel = -1;       // a fixed level number; negative: chosen from PlayerData.Level
  int32_t totalLevelsCount = 2;  // distinct level templates to cycle through; 0 or less: no cycling

  void OnInit() override;

  // The level number for the player's level (numbered from 1).
  int64_t LevelNumber(int32_t playerLevel) const;
  // The content path of the template numbered `number`.
  static std::string TemplatePath(int64_t number);

  void Fields(FieldVisitor& f) override;
};
