// MetaRewards: pays what the meta progression gives: the reward carried by a collected
// achievement or quest level (SignalAchievementGot) and the daily reward (SignalDailyRewardGot,
// the amount of its configuration), both as money, then saves the game.
#pragma once

#include "engine/Component.h"

class DailyRewardConfig;
class GameData;
class PlayerData;

class MetaRewards : public Component {
 public:
  DailyRewardConfig* config = nullptr;

  // Listens to both signals; called by the level's finishing step after the bus was cleared.
  // `game` carries the save request a payment ends with (none without it).
  void Listen(PlayerData& player, const GameData* game = nullptr);
  void Credit(float money);

  void Fields(FieldVisitor& f) override;

 private:
  PlayerData* player_ = nullptr;
  const GameData* game_ = nullptr;
};
