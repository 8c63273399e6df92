// The trader and the upgrade stand on the shipped content: the character walks to the warmed
// trader, sells a full bag through the screen's sell-all button, walks to the warmed stand and
// buys the first cold-resistance upgrade with that money, which reaches the character and the
// save. The prices are checked against the tutorial's first purchase.
#include <gtest/gtest.h>

#include <algorithm>

#include "buildings/CampfireComponent.h"
#include "data/CampFireConfig.h"
#include "data/CampFireLevel.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "data/TraderConfig.h"
#include "buildings/TraderComponent.h"
#include "economy/TraderScreen.h"
#include "economy/UpgradeButton.h"
#include "buildings/UpgradesComponent.h"
#include "economy/UpgradesScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "framework/Bootstrap.h"
#include "player/CharFreezingComponent.h"
#include "player/PlayerComponent.h"
#include "support/GameRun.h"
#include "world/LevelComponent.h"

namespace e2e_test {

using test_support::FlatDistance;
using test_support::GameRun;

namespace {

TEST(TradeAndUpgrade, AFullBagSoldAtTheTraderBuysTheFirstWarmCoat) {
  GameRun run;
  GameData& game = run.game();
  PlayerData& player = run.player();
  ASSERT_FALSE(game.traderHouse.empty());
  ASSERT_FALSE(game.upgradeHouses.empty());
  TraderComponent& trader = *game.traderHouse.front();
  UpgradesComponent& stand = *game.upgradeHouses.front();
  TraderScreen* tradeScreen = run.engine().scene().FindObjectOfType<TraderScreen>(true);
  UpgradesScreen* upgradesScreen = run.engine().scene().FindObjectOfType<UpgradesScreen>(true);
  ASSERT_TRUE(tradeScreen && upgradesScreen);
  EXPECT_FALSE(tradeScreen->gameObject().activeSelf());
  EXPECT_EQ(game.dictTransTrader.Find(&trader.transform()), &trader);
  EXPECT_EQ(game.dictTransUpgrader.Find(&stand.transform()), &stand);
  // Both open with the first campfire's second level: inside that warm circle, outside the first.
  ASSERT_FALSE(game.campFires.empty());
  const CampfireComponent& first = *game.campFires.front();
  const glm::vec3 fire = first.transform().position();
  const float levelOne = first.config->levels[0].radius * 0.5f, levelTwo = first.config->levels[1].radius * 0.5f;
  for (const Component* building : {static_cast<const Component*>(&trader), static_cast<const Component*>(&stand)}) {
    const float d = FlatDistance(building->transform().position(), fire);
    EXPECT_GT(d, levelOne) << building->gameObject().name;
    EXPECT_LT(d, levelTwo) << building->gameObject().name;
  }
  EXPECT_EQ(run.character().freezing->freezeTime, 20.0f) << "the cold-resistance level 0 of the shipped table";

  // The campfires are not built here: the warmth is given directly.
  trader.SetHot();
  stand.SetHot();
  player.reses[ResourceType::wood] = 6;
  player.reses[ResourceType::stone] = 4;  // a full bag: 3 + 3 money
  run.Frames(2);

  ASSERT_TRUE(run.WalkTo(trader.transform().TransformPoint({0, 0, 1.1f}), [&] { return game.traderOpened; }))
      << "the trade screen opens at the trader";
  ASSERT_TRUE(tradeScreen->sellAll && tradeScreen->sellAll->gameObject().activeInHierarchy());
  EXPECT_EQ(tradeScreen->sellAllText->text, "<sprite=4><sprite=0>6");
  run.Press(*tradeScreen->sellAll);
  EXPECT_EQ(player.reses[ResourceType::money], 6.0f);
  EXPECT_EQ(player.ResesCount(), 0.0f);
  EXPECT_FALSE(game.traderOpened) << "selling everything closes the screen";

  ASSERT_TRUE(run.WalkTo(stand.transform().TransformPoint({0, 0, 1.0f}), [&] { return game.upgradesOpened; }))
      << "the upgrade screen opens at the stand";
  EXPECT_FALSE(game.traderOpened) << "leaving the trader keeps its screen closed";
  run.Press(*upgradesScreen->upgradeHot->button);
  EXPECT_EQ(player.hotLevel, 1);
  EXPECT_EQ(player.reses[ResourceType::money], 1.0f);
  EXPECT_EQ(run.character().freezing->freezeTime, 35.0f);
  EXPECT_NE(run.SavedRecord().find("\"hotLevel\": 1"), std::string::npos) << "the purchase is saved";
  EXPECT_EQ(upgradesScreen->upgradeHot->levelText ? upgradesScreen->upgradeHot->levelText->text : "", "lvl 2");
}

TEST(TradeAndUpgrade, TheFirstWarmCoatCostsNoMoreThanOneEarlyBag) {
  GameRun run;
  const PlayerConfig& config = *run.bootstrap().playerConfig;
  const TraderConfig& prices = *run.bootstrap().trader;
  ASSERT_EQ(config.capacity.size(), 4u);
  ASSERT_EQ(config.freezeTime.size(), 4u);
  const float cheapest = std::min(prices.woodCost, prices.stoneCost);
  EXPECT_LE(config.freezeTime[1].cost, config.capacity[0].effect * cheapest)
      << "a bag of wood and stone, whatever the mix, pays for the tutorial's first purchase";
  EXPECT_LE(config.capacity[1].cost, 2 * config.capacity[0].effect * prices.woodCost)
      << "two bags of wood pay for the first bigger bag";
}

}  // namespace
}  // namespace e2e_test
