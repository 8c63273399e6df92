// Achievemnts: the achievements manager, levelled long-term goals (the money held). Set up by
// the level's finishing step with Init; every second it measures, counts the levels ready to
// collect on the panel's badges and redraws the rows. A row's button (or SignalAchievementGet)
// collects a ready level; SignalAchievementGot then carries the record. Levels are stored under
// "achievements_" + the type's name, on every focus change and when the manager goes.
//
// NOTE: a named singleton (Achievemnts::Instance()), one per scene.
#pragma once

#include <vector>

#include "data/AchievementConfig.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "meta/AchievementData.h"
#include "meta/LevelledGoals.h"

class AchievementScreen;
class PlayerData;

class Achievemnts : public Tarvel::Singleton<Achievemnts> {
 public:
  static constexpr const char* _achievementPrefix = "achievements_";

  LevelledGoals goals{{"Achievement", "achievements list", "Achievement", "Achievements initialized"}};

  // Builds the records (once), loads their levels, listens for collection requests and binds
  // the scene's rows. `configs` must outlive the scene (the configuration asset).
  void Init(PlayerData& player, const std::vector<AchievementConfig>& configs);
  // The record of a type, or null.
  AchievementData* Find(AchievementType type) const;
  float AchievementNeeds(AchievementType type);
  void Reward(AchievementType type);
  void AchievementCheck(AchievementType type);
  void GetAchievement(AchievementData* data);
  void ButtonsProgress();
  void InitButtons();
  void InitializationLogs() const;
  void Save() const;
  // The per-second update (the routine's body).
  void Tick();
  int readyCounter() const { return goals.readyCounter; }

  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;
  void Fields(FieldVisitor& f) override;

 private:
  Routine EverySecond();

  Ref<AchievementScreen> _screen;
  PlayerData* player = nullptr;
  bool _inited = false;
  bool moneyMissingLogged_ = false;
};
