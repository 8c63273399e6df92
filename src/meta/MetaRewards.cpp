/*
 * Turns a collected level or daily reward into money through one shared path, Credit, which adds
 * the amount, plays the coin sound and requests a save. Until Listen has stored the player, Credit
 * does nothing.
 */
#include "meta/MetaRewards.h"

#include <cmath>

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/audio/Audio.h"
#include "data/GameData.h"
#include "meta/AchievementData.h"
#include "meta/DailyRewardConfig.h"
#include "meta/DailySignals.h"
#include "meta/SignalAchievement.h"

void MetaRewards::Listen(PlayerData& player, const GameData* game) {
  player_ = &player;
  game_ = game;
  if (!config)
    Log::Error("MetaRewards on '{}': no daily reward configuration is set (config); the daily reward pays nothing.",
               gameObject().name);
  Signals::Get<SignalAchievementGot>().AddListener(*this, [this](AchievementData* data) {
    if (data) Credit(data->reward);
  });
  Signals::Get<SignalDailyRewardGot>().AddListener(*this, [this] {
    if (config) Credit(config->money);
  });
}

void MetaRewards::Credit(float money) {
  // A NaN or infinite amount added once would spoil the balance for good; zero or less is dropped
  // too, without sound or save.
  if (!player_ || !std::isfinite(money) || money <= 0) return;
  player_->reses[ResourceType::money] += money;
  engine().System<Audio>().Play(SoundEffect::Coin);
  if (game_) game_->RequestSave();
}

void MetaRewards::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("config", config);
}
