// The shipped house on both levels, as laid out by the level tool: three rooms numbered by
// position and opening at levels 1, 2 and 3; a price for every bed, furnishing and heap; the
// first room with two beds, heaps and furnishings numbered 1; doorways shared by two rooms; the
// second campfire opening the house at its level 2, whose warmth reaches the feeding zone.
#include <gtest/gtest.h>

#include "buildings/BedComponent.h"
#include "buildings/CampfireComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseEnviromentComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/HouseWallComponent.h"
#include "buildings/TrashComponent.h"
#include "data/CampFireConfig.h"
#include "data/GameData.h"
#include "data/HouseConfig.h"
#include "data/PlayerData.h"
#include "data/RoomConfig.h"
#include "engine/Log.h"
#include "framework/Bootstrap.h"
#include "player/TriggerListenerComponent.h"
#include "support/GameRun.h"
#include "world/LevelComponent.h"

namespace e2e_test {

using test_support::FlatDistance;
using test_support::GameRun;

namespace {

void CheckHouse(GameRun& run) {
  HouseComponent& house = *run.game().house;
  ASSERT_EQ(house.rooms.size(), 3u);
  ASSERT_TRUE(house.config);
  EXPECT_EQ(house.config->levels.size(), 3u);
  EXPECT_EQ(house.floors.size(), 4u);
  for (size_t i = 0; i < house.rooms.size(); ++i) {
    HouseRoomComponent& room = *house.rooms[i];
    SCOPED_TRACE(room.gameObject().name);
    EXPECT_EQ(room.number, static_cast<int32_t>(i));
    ASSERT_TRUE(room.config && room.room);
    EXPECT_EQ(room.config->houseLevelNeed, static_cast<int32_t>(i) + 1);
    EXPECT_GE(room.beds.size(), 2u);
    EXPECT_FALSE(room.trash.empty());
    EXPECT_LE(room.beds.size(), room.config->bedsCosts.size());
    EXPECT_LE(room.trash.size(), room.config->trashHealth.size());
    EXPECT_EQ(room.room->trash.size(), room.trash.size());
    bool firsts = false;
    for (const auto& env : room.enviroments) {
      const auto* costs = HouseEnviromentComponent::CostsOf(*room.config, env->type);
      ASSERT_TRUE(costs);
      EXPECT_LT(static_cast<size_t>(env->number), costs->size()) << env->gameObject().name;
      firsts = firsts || env->enviromentNumber == 1;
    }
    EXPECT_TRUE(firsts) << "something to buy first";
  }
  size_t doorways = 0;
  for (const auto& wall : house.allWalls) {
    EXPECT_FALSE(wall->rooms.empty()) << wall->gameObject().name << " lies in no room";
    if (wall->door) {
      ++doorways;
      EXPECT_EQ(wall->rooms.size(), 2u) << wall->gameObject().name;
    }
  }
  EXPECT_EQ(doorways, 3u);
  ASSERT_TRUE(house.campfire);
  EXPECT_EQ(house.campfire.get(), run.game().campFires.at(1).get());
  EXPECT_EQ(house.campfireLevel, 2);
  const float reach = house.campfire->config->levels.at(1).radius * 0.5f;
  EXPECT_LT(FlatDistance(house.toucher->transform().position(), house.campfire->transform().position()), reach)
      << "the feeding zone lies in the opening campfire's warmth";
}

TEST(HouseContent, BothLevelsCarryAHouseLaidOutForPlay) {
  LogCapture log;
  GameRun run;
  {
    SCOPED_TRACE("Level_1");
    CheckHouse(run);
  }
  // The second level is the one after the first: a player record one level on, loaded again.
  run.player().Level = 1;
  run.bootstrap().SaveGame();
  run.engine().LoadSceneNow(0);
  run.Frames(2);
  ASSERT_EQ(run.game().level->gameObject().name.rfind("Level_2", 0), 0u) << run.game().level->gameObject().name;
  {
    SCOPED_TRACE("Level_2");
    CheckHouse(run);
  }
  EXPECT_FALSE(log.Contains("", LogLevel::Error));
}

}  // namespace
}  // namespace e2e_test
