// The first minutes of a new game on Level_1, played through the on-screen joystick and button
// taps only: the character gathers wood, feeds the first campfire to level 2, whose widened
// warmth opens the trader and the upgrade stand, sells a bag of wood and buys the first
// cold-resistance upgrade. The session is the replay tests/e2e/replays/first-fire-trade-upgrade.replay,
// which the program plays again in ReplayedSessionTest; rewrite it after a change of the level or
// its prices with FROSTFIRE_WRITE_REPLAY=1 build/frostfire_tests --gtest_filter='FirstFire*'.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "buildings/CampFiresSystem.h"
#include "buildings/CampfireComponent.h"
#include "data/CampFireConfig.h"
#include "data/CampFireLevel.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/TraderConfig.h"
#include "buildings/TraderComponent.h"
#include "economy/TraderScreen.h"
#include "economy/UpgradeButton.h"
#include "buildings/UpgradesComponent.h"
#include "economy/UpgradesScreen.h"
#include "framework/Bootstrap.h"
#include "support/Gathering.h"

namespace e2e_test {

using test_support::GameRun;
using test_support::Gather;

namespace {

constexpr const char* kReplay = FROSTFIRE_TESTS_DIR "/e2e/replays/first-fire-trade-upgrade.replay";

TEST(FirstFireTradeUpgrade, ANewPlayerRaisesTheFirstFireSellsAndBuysTheFirstCoat) {
  GameRun run;
  GameData& game = run.game();
  PlayerData& player = run.player();
  ASSERT_FALSE(game.campFires.empty() || game.traderHouse.empty() || game.upgradeHouses.empty());
  CampfireComponent& fire = *game.campFires.front();
  TraderComponent& trader = *game.traderHouse.front();
  UpgradesComponent& stand = *game.upgradeHouses.front();
  auto* fires = run.engine().scene().FindObjectOfType<CampFiresSystem>();
  auto* tradeScreen = run.engine().scene().FindObjectOfType<TraderScreen>(true);
  auto* upgradesScreen = run.engine().scene().FindObjectOfType<UpgradesScreen>(true);
  ASSERT_TRUE(fires && tradeScreen && upgradesScreen);
  ASSERT_EQ(fire.data->level, 1);
  EXPECT_FALSE(trader.hot || stand.hot) << "both wait for the first fire's second level";

  const float price = static_cast<float>(fire.config->levels[1].wood);
  ASSERT_TRUE(Gather(run, ResourceType::wood, price)) << "wood for the first fire's next level";
  ASSERT_TRUE(run.WalkTo(fire.transform().position(), [&] { return fires->campfire.get() == &fire; }))
      << "the character reaches the fire's feeding zone";
  run.Until([&] { return fire.data->level >= 2; }, 10.0);
  ASSERT_EQ(fire.data->level, 2) << "standing still, the character pays the price";
  run.Until([&] { return trader.hot && stand.hot; }, 5.0);
  ASSERT_TRUE(trader.hot && stand.hot) << "the widened warmth opened both";
  run.Frames(60 * 4);  // the camera shows the trader and comes back; the ring has faded

  ASSERT_TRUE(Gather(run, ResourceType::wood, 1000.0f, 12) || player.ResesCount() > 0) << "a bag to sell";
  const float sold = player.reses[ResourceType::wood];
  ASSERT_TRUE(run.WalkTo(trader.transform().TransformPoint({0, 0, 1.1f}), [&] { return game.traderOpened; }))
      << "the trade screen opens at the trader";
  run.Press(*tradeScreen->sellAll);
  EXPECT_FLOAT_EQ(player.reses[ResourceType::money], sold * run.bootstrap().trader->woodCost);
  EXPECT_EQ(player.reses[ResourceType::wood], 0.0f);

  const float coat = run.bootstrap().playerConfig->freezeTime[1].cost;
  ASSERT_GE(player.reses[ResourceType::money], coat) << "one bag pays for the first coat";
  ASSERT_TRUE(run.WalkTo(stand.transform().TransformPoint({0, 0, 1.0f}), [&] { return game.upgradesOpened; }))
      << "the upgrade screen opens at the stand";
  const float before = player.reses[ResourceType::money];
  run.Press(*upgradesScreen->upgradeHot->button);
  EXPECT_EQ(player.hotLevel, 1);
  EXPECT_FLOAT_EQ(player.reses[ResourceType::money], before - coat);
  run.Frames(30);

  if (std::getenv("FROSTFIRE_WRITE_REPLAY")) {
    std::ofstream(kReplay) << run.ReplayText(
        "# A new game on Level_1 with --seed 0: gathers wood, raises the first campfire to level 2,\n"
        "# sells a bag of wood at the trader and buys the first cold-resistance upgrade. Written by\n"
        "# tests/e2e/FirstFireTradeUpgradeTest.cpp (FROSTFIRE_WRITE_REPLAY=1); screen 540x960.\n");
  }
}

}  // namespace
}  // namespace e2e_test
