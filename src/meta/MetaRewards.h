// MetaRewards: pays what the meta progression gives: the reward carried by a collected
// achievement or quest level (SignalAchievementGot) and the daily reward (SignalDailyRewardGot,
// the amount of its configuration), both as money, then saves the game.
#pragma once

#include "engine/Component.h"

class DailyRewardConfig;
class PlayerData;

class MetaRewards : public Component {
 public:
  DailyRewardConfig* config = nullptr;

  // Listens to both signals; called by the level's finishing step after the bus was cleared.
  void Listen(PlayerData& player);
  void Credit(float money);

  void Fields(FieldVisitor& f) override;

 private:
  PlayerData* player_ = nullptr;
};
