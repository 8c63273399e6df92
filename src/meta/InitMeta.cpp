/*
 * Hands one player record to the goal lists and to the reward payers of the scene, so that
 * progress and payments work on the same data.
 */
#include "meta/InitMeta.h"

#include "data/GameConfig.h"
#include "engine/Scene.h"
#include "meta/Achievemnts.h"
#include "meta/DailyQuests.h"
#include "meta/DailyRewards.h"
#include "meta/MetaRewards.h"

void InitMeta(PlayerData& player, const GameConfig& config, const GameData& game, Scene& scene) {
  // A scene without the meta objects simply has no meta progression.
  if (Achievemnts* achievements = Achievemnts::Instance()) achievements->Init(player, config.achievements);
  if (DailyQuests* quests = DailyQuests::Instance()) quests->Init(player, config.dailyQuests);
  if (DailyRewards* rewards = DailyRewards::Instance()) rewards->Listen();
  // Each payer registers its own listeners, so two in a scene would credit a collected level
  // twice.
  for (MetaRewards* payer : scene.FindObjectsOfType<MetaRewards>(true)) payer->Listen(player, &game);
}
