// Progress that a quit at an unlucky moment stores half-done: a campfire or house level whose
// price is all in the record (a quit within a second of the last payment, or a price the content
// has lowered since) rises by itself within seconds, wherever the player stands, with its usual
// level-up; a closed house whose campfire already stands at or past its level opens at load; a
// record that holds a house keeps it through the first-launch pass.
#include "HouseTestScene.h"

#include "buildings/HouseUpgradeSystem.h"
#include "player/FirstLaunch.h"
#include "data/GameConfig.h"
#include "support/PrintCase.h"

namespace buildings_test {
namespace {

class UnluckyQuit : public HouseScene {
 protected:
  HouseUpgradeSystem& Upgrades() {
    auto& upgrades = engine.scene().CreateObject("HouseUpgradeSystem").AddComponent<HouseUpgradeSystem>();
    Tarvel::InjectionsInstaller::Inject({&upgrades}, {&game, &player});
    upgrades.OnInit();
    driver->systems.push_back(&upgrades);
    return upgrades;
  }
  // The stored house of a quit: `level` with `paid` of each of money, wood and stone delivered.
  std::shared_ptr<HouseData> Saved(int level, float money, float wood, float stone) {
    auto saved = std::make_shared<HouseData>(*house->house);
    saved->level = level;
    saved->money = money;
    saved->wood = wood;
    saved->stone = stone;
    return saved;
  }
};

struct PaidCase : test_support::NamedCase {
  int priceWood;  // the content's wood price of level row 0 at load
  float paidWood;
};

class HousePaidAtQuit : public UnluckyQuit, public ::testing::WithParamInterface<PaidCase> {};

TEST_P(HousePaidAtQuit, RisesWithinSecondsWithoutThePlayerInItsZone) {
  houseConfig.levels[0].wood = GetParam().priceWood;
  Room(1, {0, 1, 0}, {8, 2, 8});
  Room(2, {0, 1, 0}, {8, 2, 8});
  house->Calculate();
  // Row 0 costs 1 money, `priceWood` wood and 2 stone.
  LayOutAndBind(Saved(1, 1, GetParam().paidWood, 2));
  Upgrades();
  Player({0, 0, 20});  // far from the feeding zone
  ASSERT_TRUE(Until([&] { return player.house->level == 2; }, 5.0)) << "the guard of the restored level, then the rise";
  EXPECT_EQ(player.house->wood, 0.0f) << "the paid amounts start again";
  EXPECT_EQ(player.house->money, 0.0f);
  EXPECT_EQ(Events("upgrade_house"), std::vector<std::string>{"upgrade_house level=2"}) << "the usual level-up";
  EXPECT_TRUE(house->rooms[1]->opened);
  EXPECT_TRUE(house->floors[1]->activeSelf());
  Seconds(5.0);
  EXPECT_EQ(player.house->level, 2) << "one level, not one each tick";
}

INSTANTIATE_TEST_SUITE_P(Cases, HousePaidAtQuit,
                         ::testing::Values(PaidCase{"ThePriceExactly", 3, 3}, PaidCase{"MoreThanALoweredPrice", 1, 3}),
                         test_support::CaseName());

TEST_F(UnluckyQuit, AHousePartlyPaidWaitsForTheRest) {
  Room(1, {0, 1, 0}, {8, 2, 8});
  house->Calculate();
  LayOutAndBind(Saved(1, 1, 2, 2));  // one wood short
  Upgrades();
  Player({0, 0, 20});
  Seconds(6.0);
  EXPECT_EQ(player.house->level, 1);
  EXPECT_EQ(player.house->wood, 2.0f);
}

TEST_F(UnluckyQuit, ACampfirePaidAtTheQuitRisesWithoutThePlayerInItsZone) {
  CampfireComponent& fire = Campfire(Config(0, {Row(6, 1), Row(8, 3), Row(10, 1), Row(12, 1)}), 1, {30, 0, 0});
  fire.data->wood = 4;  // more than the row asks: the content lowered it since
  System();
  Player({-30, 0, 0});
  ASSERT_TRUE(Until([&] { return fire.data->level == 2; }, 5.0));
  EXPECT_EQ(fire.data->wood, 0);
  Seconds(4.0);
  EXPECT_EQ(fire.data->level, 2);
}

struct OpeningCase : test_support::NamedCase {
  int campfireLevel;
  int houseLevelAfterLoad;
};

class HouseOpeningAtLoad : public UnluckyQuit, public ::testing::WithParamInterface<OpeningCase> {};

// A quit between the campfire's level-up and the house's opening, or a record from before the
// house existed, with the campfire below, at or above the house's level.
TEST_P(HouseOpeningAtLoad, OpensWhenItsCampfireStandsAtOrAboveItsLevel) {
  CampfireComponent& fire = Campfire(Config(1, {Row(10, 1), Row(12, 1), Row(14, 1), Row(16, 1)}), GetParam().campfireLevel);
  house->campfire = &fire;
  house->campfireLevel = 2;
  Room(1, {0, 1, 0}, {8, 2, 8});
  house->Calculate();
  LayOutAndBind(Saved(0, 0, 0, 0));
  EXPECT_EQ(player.house->level, GetParam().houseLevelAfterLoad);
  EXPECT_EQ(house->rooms[0]->opened, GetParam().houseLevelAfterLoad == 1);
  EXPECT_EQ(Events("upgrade_house").size(), static_cast<size_t>(GetParam().houseLevelAfterLoad));
  // Its campfire rising further never sets a built house back to 1.
  player.house->level = 3;
  house->upgrading = false;
  fire.data->level = 3;
  house->FirstUpgrade();
  EXPECT_EQ(player.house->level, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, HouseOpeningAtLoad,
                         ::testing::Values(OpeningCase{"CampfireBelow", 1, 0}, OpeningCase{"CampfireAtTheLevel", 2, 1},
                                           OpeningCase{"CampfireAbove", 3, 1}),
                         test_support::CaseName());

// A stored record without FirstLaunch (or with it false) runs the first-launch pass again: it
// completes the record, and the house, its bought beds and their workers stay as stored.
TEST_F(UnluckyQuit, TheFirstLaunchPassKeepsTheStoredHouse) {
  Room(1, {0, 1, 0}, {8, 2, 8});
  Bed({0, 0, 1});
  house->Calculate();
  auto saved = Saved(1, 1, 0, 0);
  saved->rooms = {std::make_shared<RoomData>(*house->house->rooms[0])};
  saved->rooms[0]->beds = {EnviromentLevelType::Soft};
  player.house = saved;
  player.FirstLaunch = false;
  GameConfig config;
  ASSERT_TRUE(FirstLaunch(player, config)) << "the pass runs";
  AdoptSceneHouse(player, engine.scene());
  BindHouse(game, player, engine.scene());
  EXPECT_EQ(player.house.get(), saved.get());
  EXPECT_EQ(player.house->level, 1);
  EXPECT_EQ(player.house->money, 1.0f);
  EXPECT_EQ(player.house->rooms[0]->beds, std::vector<EnviromentLevelType>{EnviromentLevelType::Soft});
  EXPECT_EQ(house->house.get(), saved.get());
}

}  // namespace
}  // namespace buildings_test
