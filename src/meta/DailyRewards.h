// DailyRewards: one reward a day on the network clock. It becomes ready at 05:00 (network time
// in the device's zone) after the last collection, at once for a player who never collected
// one; its state shows on the panel's daily badge, its countdown on the daily tab, and
// SignalDailyRewardReady / SignalDailyRewardGot announce it. The moment of the last collection
// is stored under "RewardTime" as ISO 8601 text.
//
// NOTE: a named singleton (DailyRewards::Instance()), one per scene. Its SignalDailyRewardGet
// listener is registered by Listen(), which the level's finishing step calls after it has
// cleared the signal bus (a listener made at wake would be cleared with it).
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Signals.h"
#include "framework/Singleton.h"
#include "meta/DateTime.h"

class AchievementScreen;
class Button;
class Text;

class DailyRewards : public Tarvel::Singleton<DailyRewards> {
 public:
  static constexpr const char* kRewardTimeKey = "RewardTime";

  std::string rewardReadyText = "GET YOUR REWARD";
  std::string noInternetText = "NO INTERNET";
  bool rewardReady = false;
  std::string nextRerewadDateString;
  std::string lastRerewadDateString;
  Ref<AchievementScreen> screen;
  // The daily tab: the countdown label and the collect button (shown while a reward is ready),
  // which dispatches SignalDailyRewardGet. Both optional.
  Ref<Text> countdownText;
  Ref<Button> collectButton;

  // Updates readiness and the badge; the countdown text.
  std::string GetTimeToNextReward();
  // Collects a ready reward (the SignalDailyRewardGet listener).
  void GetDailyReward();
  // Debug action: makes the reward ready at the next check.
  void EnableReward();
  // Registers the SignalDailyRewardGet listener (again after a clearing of the bus).
  void Listen();
  // One pass of the check that runs every 2 s: the countdown and the tab's controls.
  void Check();

  DateTime lastRewardDate() const { return _lastRerewadDate; }
  DateTime nextRewardDate() const { return _nextRerewadDate; }

  void Awake() override;
  void Fields(FieldVisitor& f) override;

 private:
  Routine EveryTwoSeconds();
  void ShowCountdown(const std::string& text);

  DateTime _nextRerewadDate = MinDateTime();
  DateTime _lastRerewadDate = MinDateTime();
  bool _inited = false;
  Signal<>::ListenerId listener_ = 0;
};
