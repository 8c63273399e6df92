// LevelledGoals: the list of levelled goals that the achievements and the daily quests each keep:
// the records built from the configuration, each level's target and reward, the per-second
// progress, collecting a ready level, and the panel's rows. The managers add what is theirs
// (what is stored, what is measured, the daily reset).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/AchievementConfig.h"
#include "engine/GameObject.h"
#include "meta/AchievementData.h"

class AchievementUIComponent;
class Component;
class Scene;

// The words that tell the two lists apart in the log.
struct GoalListTexts {
  const char* goal;         // one goal, starting a configuration error: "Achievement"
  const char* list;         // the configuration list to fix: "achievements list"
  const char* collected;    // starts the line of a collected level: "Achievement"
  const char* initialized;  // heads the start-up lines: "Achievements initialized"
};

class LevelledGoals {
 public:
  explicit LevelledGoals(GoalListTexts texts) : texts_(texts) {}

  std::vector<std::unique_ptr<AchievementData>> records;  // configuration order
  std::vector<std::pair<Ref<AchievementUIComponent>, AchievementData*>> rows;
  int readyCounter = 0;
  bool debugLogs = true;

  // A record for every configuration that can run (one per type), its level and anything else
  // stored read by `restore`, then its target and reward. `configs` must outlive the records.
  void Build(const std::vector<AchievementConfig>& configs, const std::function<void(AchievementData&)>& restore);
  void Clear();
  // The record of a type, or null.
  AchievementData* Find(AchievementType type) const;
  // Sets the target of the record's level (its baseline added); kNoLevel without the record.
  float Needs(AchievementType type);
  void Reward(AchievementType type);
  // Measures the progress of one record; a ready one counts.
  void Check(AchievementType type);
  // Counts again what is ready now.
  void CheckAll();
  // Collects the ready level of `data` if it is one of these records: the next level, then
  // SignalAchievementGot with the record.
  void Collect(AchievementData* data);
  void RowsProgress();
  // Binds the scene's rows of this list (daily quests' rows when `quests`) to their records; a
  // row's button calls `collect`, a listener owned by `owner`.
  void BindRows(Scene& scene, bool quests, Component& owner, std::function<void(AchievementData*)> collect);
  void LogList() const;

 private:
  GoalListTexts texts_;
};
