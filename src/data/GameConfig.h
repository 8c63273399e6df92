// GameConfig: the game-wide definitions injected into every system: the achievements, the
// daily quests, the dropped-resource template of each resource type, the settlement's goal and
// the workers' credit while the game is closed.
#pragma once

#include <vector>

#include "data/AchievementConfig.h"
#include "data/SettlementConfig.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

class DroppedResourceComponent;

class GameConfig : public Object {
 public:
  std::vector<AchievementConfig> achievements;
  std::vector<AchievementConfig> dailyQuests;
  // One template per resource type; its type keys GameData.dictTypeDropped and the first-launch
  // entries of PlayerData.reses. Templates outlive the scene's use of them, so plain pointers.
  std::vector<DroppedResourceComponent*> droppedResources;
  SettlementGoal settlementGoal;
  AwayCreditConfig awayCredit;

  // In player/GameConfigFields.cpp: the reflection of a reference needs the complete class,
  // which this header only declares.
  void Fields(FieldVisitor& f) override;
};
