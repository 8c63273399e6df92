// AdoptSceneHouse and BindHouse (the house's steps of the level's finishing sequence): a first
// launch takes the scene's record; a record saved before the house existed (house null) adopts
// it too; a saved house is bound to the house and to each room by number, its level shown again
// without analytics, and the maps filled; a price row below zero is reported.
#include "HouseTestScene.h"

#include "engine/Log.h"

namespace buildings_test {
namespace {

class BindHouseTest : public HouseScene {
 protected:
  void Build() {
    Room(1, {-2, 1, 0}, {4, 2, 4}, {2});
    Room(2, {2, 1, 0}, {4, 2, 4});
    Heap({-2, 0, 0});
    Bed({2, 0, 1});
    Furnishing({2, 0, -1}, EnviromentType::table, 1);
    house->Calculate();
  }
};

TEST_F(BindHouseTest, ARecordSavedWithoutAHouseAdoptsTheScenesInsteadOfNull) {
  Build();
  std::shared_ptr<HouseData> scene = house->house;
  player.FirstLaunch = true;  // every record saved so far
  player.house = nullptr;
  LogCapture log;
  BindHouse(game, player, engine.scene());
  ASSERT_TRUE(player.house);
  EXPECT_EQ(player.house.get(), scene.get()) << "the scene's record, laid out with the house";
  EXPECT_EQ(house->house.get(), scene.get());
  ASSERT_EQ(player.house->rooms.size(), 2u);
  EXPECT_EQ(house->rooms[0]->room.get(), player.house->rooms[0].get());
  EXPECT_EQ(house->rooms[1]->house.get(), player.house.get());
  EXPECT_EQ(player.house->rooms[0]->trash, std::vector<float>{2});
  EXPECT_EQ(game.house.get(), house);
  EXPECT_TRUE(game.dictTransTrash.Find(&house->trash[0]->transform()));
  EXPECT_TRUE(game.dictTransBed.Find(&house->beds[0]->transform()));
  EXPECT_TRUE(game.dictTransEnviroment.Find(&house->enviroments[0]->transform()));
  EXPECT_FALSE(log.Contains("", LogLevel::Error));
}

TEST_F(BindHouseTest, ASavedHouseReplacesTheScenesAndRoomsFindTheirRecordsByNumber) {
  Build();
  auto saved = std::make_shared<HouseData>();
  saved->level = 2;
  for (int n : {1, 0}) {  // saved in the other order
    auto r = std::make_shared<RoomData>(*house->house->rooms[static_cast<size_t>(n)]);
    saved->rooms.push_back(r);
  }
  player.house = saved;
  BindHouse(game, player, engine.scene());
  EXPECT_EQ(house->house.get(), saved.get());
  EXPECT_EQ(house->rooms[0]->room.get(), saved->rooms[1].get());
  EXPECT_EQ(house->rooms[1]->room.get(), saved->rooms[0].get());
  EXPECT_TRUE(house->rooms[1]->opened) << "the saved level 2 is shown again";
  EXPECT_TRUE(Events("upgrade_house").empty());
}

TEST_F(BindHouseTest, AFirstLaunchTakesTheScenesRecordAndARoomWithoutARecordIsReported) {
  Build();
  AdoptSceneHouse(player, engine.scene());
  EXPECT_EQ(player.house.get(), house->house.get());
  player.house->rooms.pop_back();
  LogCapture log;
  BindHouse(game, player, engine.scene());
  EXPECT_EQ(house->rooms[1]->room, nullptr);
  EXPECT_TRUE(log.Contains("has no record of room 1", LogLevel::Error));
}

TEST_F(BindHouseTest, APriceRowBelowZeroIsReported) {
  Build();
  houseConfig.levels.at(1).stone = -4;
  LogCapture log;
  BindHouse(game, player, engine.scene());
  EXPECT_TRUE(log.Contains("HouseConfig: the price of level row 1 is below 0", LogLevel::Error));
  EXPECT_FALSE(log.Contains("level row 0 is below 0", LogLevel::Error));
}

}  // namespace
}  // namespace buildings_test
