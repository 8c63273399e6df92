// The house on Level_1, played through the on-screen joystick and button taps only: the
// character raises the first campfire to level 2, which opens the second, feeds the second to
// its level 2, whose level-up opens the house; walks in through the door, cleans the first
// room's three heaps, sells a bag of wood and buys the room's first bed. The session is the
// replay tests/e2e/replays/house-first-room.replay, which the program plays again in
// ReplayedSessionTest and HouseScreenshotTest; rewrite it after a change of the level or its
// prices with FROSTFIRE_WRITE_REPLAY=1 build/frostfire_tests --gtest_filter='HouseFirstRoom*'.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "buildings/BedComponent.h"
#include "buildings/CampFiresSystem.h"
#include "buildings/CampfireComponent.h"
#include "buildings/CleanerComponent.h"
#include "buildings/EnviromentUpgradeScreen.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/TrashComponent.h"
#include "data/CampFireConfig.h"
#include "data/GameData.h"
#include "data/HouseConfig.h"
#include "data/PlayerData.h"
#include "data/RoomConfig.h"
#include "buildings/TraderComponent.h"
#include "economy/TraderScreen.h"
#include "engine/ui/Button.h"
#include "player/CharFreezingComponent.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"
#include "support/Gathering.h"

namespace e2e_test {

using test_support::FlatDistance;
using test_support::GameRun;
using test_support::Gather;
using test_support::PickUpAround;

namespace {

constexpr const char* kReplay = FROSTFIRE_TESTS_DIR "/e2e/replays/house-first-room.replay";

// Feeds `fire` to `level`: fills the bag with wood, stands in its feeding zone until the bag is
// empty or the level is reached, and again, waiting out each level-up's guard.
bool FeedTo(GameRun& run, CampfireComponent& fire, int level, CampFiresSystem& fires) {
  for (int trip = 0; trip < 12 && fire.data->level < level; ++trip) {
    if (run.player().reses[ResourceType::wood] < 1 && !Gather(run, ResourceType::wood, 1000.0f, 12) &&
        run.player().reses[ResourceType::wood] < 1)
      return false;
    if (!run.WalkTo(fire.transform().position(), [&] { return fires.campfire.get() == &fire; }, 60 * 40)) return false;
    const int from = fire.data->level;
    run.Until([&] { return run.player().reses[ResourceType::wood] < 1 || fire.data->level != from; }, 12.0);
    run.Frames(60 * 4);  // the guard of a level-up, and the camera's visit
  }
  return fire.data->level >= level;
}

// Walks through `points` in turn, each reached within `near`.
bool WalkVia(GameRun& run, std::initializer_list<glm::vec3> points, float near = 0.6f) {
  for (glm::vec3 p : points)
    if (!run.WalkTo(p, [&] { return FlatDistance(run.CharacterPosition(), p) < near; }, 60 * 30)) return false;
  return true;
}

TEST(HouseFirstRoom, TheSecondFireOpensTheHouseTheFirstRoomIsCleanedAndItsFirstBedBought) {
  GameRun run;
  GameData& game = run.game();
  PlayerData& player = run.player();
  Scene& scene = run.engine().scene();
  auto* fires = scene.FindObjectOfType<CampFiresSystem>();
  auto* tradeScreen = scene.FindObjectOfType<TraderScreen>(true);
  auto* panel = scene.FindObjectOfType<EnviromentUpgradeScreen>(true);
  ASSERT_TRUE(fires && tradeScreen && panel && game.house && game.campFires.size() >= 2);
  HouseComponent& house = *game.house;
  ASSERT_EQ(house.campfire.get(), game.campFires[1].get()) << "the second campfire opens the house";
  ASSERT_EQ(player.house->level, 0);

  ASSERT_TRUE(FeedTo(run, *game.campFires[0], 2, *fires)) << "the first fire to level 2";
  ASSERT_TRUE(FeedTo(run, *game.campFires[1], 2, *fires)) << "the second fire to level 2";
  run.Until([&] { return player.house->level >= 1; }, 5.0);
  ASSERT_EQ(player.house->level, 1) << "the house opens after the second fire's level-up";
  run.Frames(60 * 4);  // the ice of the first room melts

  HouseRoomComponent& room = *house.rooms.at(0);
  ASSERT_TRUE(room.opened);
  const glm::vec3 door = house.transform().TransformPoint({0, 0, -5.2f});  // before the entrance
  const glm::vec3 inside = house.transform().TransformPoint({0, 0, -3.0f});
  ASSERT_TRUE(WalkVia(run, {door, inside})) << "in through the door";
  EXPECT_TRUE(run.character().freezing->isInHouse) << "inside the house's own warm volume";
  EXPECT_FALSE(run.character().freezing->campfires.empty());
  CleanerComponent& cleaner = *run.character().cleaner.As<CleanerComponent>();
  for (const Ref<TrashComponent>& heap : room.trash) {
    ASSERT_TRUE(heap);
    TrashComponent& target = *heap;
    const size_t n = static_cast<size_t>(target.number);
    if (player.house->rooms[0]->trash[n] <= 0) continue;  // struck down beside another heap
    auto inReach = [&] { return std::find(cleaner.trash.begin(), cleaner.trash.end(), &target) != cleaner.trash.end(); };
    ASSERT_TRUE(run.WalkTo(target.transform().position(), inReach, 60 * 20)) << target.gameObject().name;
    run.Until([&] { return player.house->rooms[0]->trash[n] <= 0; }, 15.0);
    ASSERT_LE(player.house->rooms[0]->trash[n], 0.0f) << target.gameObject().name << " is cleaned";
    PickUpAround(run, ResourceType::wood);
    ASSERT_TRUE(WalkVia(run, {inside}));
  }
  EXPECT_TRUE(room.cleared);

  ASSERT_TRUE(WalkVia(run, {inside, door}));
  ASSERT_TRUE(Gather(run, ResourceType::wood, 1000.0f, 12)) << "a bag to sell";
  TraderComponent& trader = *game.traderHouse.front();
  ASSERT_TRUE(run.WalkTo(trader.transform().TransformPoint({0, 0, 1.1f}), [&] { return game.traderOpened; }, 60 * 40));
  run.Press(*tradeScreen->sellAll);
  BedComponent& bed = *room.beds.at(0);
  const float price = room.config->bedsCosts[0] * house.config->cheapPriceCoeff;
  ASSERT_GE(player.reses[ResourceType::money], price) << "one bag of wood pays for the first bed";

  ASSERT_TRUE(WalkVia(run, {door, inside}));
  ASSERT_TRUE(run.WalkTo(bed.transform().position(), [&] { return panel->shown(); }, 60 * 20))
      << "the purchase panel opens at the bed";
  const float before = player.reses[ResourceType::money];
  run.Press(*panel->buttonSoft);
  EXPECT_EQ(player.house->rooms[0]->beds[0], EnviromentLevelType::Soft);
  EXPECT_FLOAT_EQ(player.reses[ResourceType::money], before - price);
  EXPECT_TRUE(bed.models[0]->activeSelf());
  run.Frames(60);

  if (std::getenv("FROSTFIRE_WRITE_REPLAY")) {
    std::ofstream(kReplay) << run.ReplayText(
        "# A new game on Level_1 with --seed 0: raises the first campfire to level 2 and the second to\n"
        "# level 2, which opens the house; cleans the first room, sells a bag of wood at the trader and\n"
        "# buys the room's first bed. Written by tests/e2e/HouseFirstRoomTest.cpp\n"
        "# (FROSTFIRE_WRITE_REPLAY=1); screen 540x960.\n");
  }
}

}  // namespace
}  // namespace e2e_test
