// DailyQuests: levelled goals measured from a baseline that is reset at the daily boundary
// (05:00 network time): within a day the player collects level after level; at the boundary a
// quest whose cooldown has run out starts again at level 0 from the current value. Without the
// network time quests still measure and can be collected, but nothing resets. Stored per quest
// under type name + "level", "oldvalue", "dayscooldown"; the last reset under "DailyTime".
//
// NOTE: a named singleton (DailyQuests::Instance()), one per scene.
#pragma once

#include <string>
#include <vector>

#include "data/AchievementConfig.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "meta/AchievementData.h"
#include "meta/DateTime.h"
#include "meta/LevelledGoals.h"

class AchievementScreen;
class PlayerData;

class DailyQuests : public Tarvel::Singleton<DailyQuests> {
 public:
  static constexpr const char* _levelPrefix = "level";
  static constexpr const char* _oldvaluePrefix = "oldvalue";
  static constexpr const char* _dayscooldownPrefix = "dayscooldown";
  static constexpr const char* kDailyTimeKey = "DailyTime";

  LevelledGoals goals{{"Daily quest", "daily quests list", "Daily quest done", "Daily Quests initialized"}};
  std::string lastDaily;
  std::string nextDaily;
  std::string spanDaily;

  void Init(PlayerData& player, const std::vector<AchievementConfig>& configs);
  void AchievementNeeds(AchievementType type);
  void Reward(AchievementType type);
  void AchievementCheck(AchievementType type);
  void GetDailyQuest(AchievementData* data);
  AchievementData* GetQuest(AchievementType type) const;
  void GetDates();
  std::string GetTimeToNextDaily(int32_t addDays);
  void NullValues();
  void ButtonsProgress();
  void InitButtons();
  void InitializationLogs() const;
  void Save() const;
  // Debug action: the next per-second tick with network time runs the daily reset.
  void CheatNextDay();
  // The per-second update (the routine's body).
  void Tick();

  DateTime lastDailyUpdate() const { return _lastDailyUpdate; }
  DateTime nextDailyDate() const { return _nextDailyDate; }
  bool hasSchedule() const { return hasSchedule_; }
  int readyCounter() const { return goals.readyCounter; }

  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;
  void Fields(FieldVisitor& f) override;

 private:
  Routine EverySecond();
  void SetSchedule(DateTime last);

  Ref<AchievementScreen> screen;
  PlayerData* player = nullptr;
  bool _inited = false;
  bool hasSchedule_ = false;  // GetDates has run: the boundary is known
  bool runDistanceMissingLogged_ = false;
  DateTime _lastDailyUpdate = MinDateTime();
  DateTime _nextDailyDate = MinDateTime();
};
