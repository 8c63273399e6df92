// The shipped configuration files: every file of content/config loads through the content
// loader, and the tables keep the shapes the systems index without bound checks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/CampFireConfig.h"
#include "data/DataTypes.h"
#include "data/GameConfig.h"
#include "data/HouseConfig.h"
#include "data/PlayerConfig.h"
#include "data/RoomConfig.h"
#include "data/TraderConfig.h"
#include "data/WorkersConfig.h"
#include "engine/content/Content.h"
#include "support/ContentFixture.h"

namespace {

class ConfigContentTest : public ShippedContentTest {
 protected:
  // An empty prefix selects the whole config folder; "Room_" or "CampFire_" narrows the result to
  // one family of files.
  static std::vector<std::string> ConfigFiles(const std::string& prefix = "") { return ShippedFiles("config", prefix); }
};

TEST_F(ConfigContentTest, EveryConfigFileLoads) {
  const std::vector<std::string> files = ConfigFiles();
  // With no files the loop below would check nothing and the test would pass.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    // Catching inside the loop reports a broken file under its own name and still loads the
    // remaining ones.
    try {
      content.Asset(file);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(ConfigContentTest, UpgradeTablesHaveFourRowsWithTheFirstFree) {
  auto& player = content.Asset<PlayerConfig>("config/PlayerConfig.json");
  EXPECT_FLOAT_EQ(player.freezeReduceSpeed, 0.5f);
  struct Table {
    const char* name;
    // A reference to the list inside the loaded asset, so the rows are not copied and the asset
    // must outlive the table.
    const std::vector<CostEffect>& rows;
    bool rising;  // whether a higher level has a larger effect (the strike interval shrinks)
  };
  for (const Table& t : {Table{"harvestRate", player.harvestRate, false},
                         Table{"moveSpeed", player.moveSpeed, true},
                         Table{"freezeTime", player.freezeTime, true},
                         Table{"capacity", player.capacity, true}}) {
    SCOPED_TRACE(t.name);
    ASSERT_EQ(t.rows.size(), 4u) << "levels 0 to 3 are indexed without a bound check";
    EXPECT_EQ(t.rows[0].cost, 0) << "level 0 is what the player starts with";
    // Starts at 1 because each row is compared with the one before. Costs must rise strictly: 0,
    // 10, 10 would fail at i = 2, and with row 0 at cost 0 every later level has a positive price.
    for (size_t i = 1; i < t.rows.size(); ++i) {
      EXPECT_GT(t.rows[i].cost, t.rows[i - 1].cost);
      if (t.rising) {
        EXPECT_GT(t.rows[i].effect, t.rows[i - 1].effect);
      } else {
        EXPECT_LT(t.rows[i].effect, t.rows[i - 1].effect);
      }
    }
  }
}

TEST_F(ConfigContentTest, CampfiresFormAChainFromTheFirstFire) {
  const std::vector<std::string> files = ConfigFiles("CampFire_");
  ASSERT_EQ(files.size(), 4u);
  std::vector<CampFireConfig*> fires;
  for (const std::string& file : files) fires.push_back(&content.Asset<CampFireConfig>(file));
  // The saved list follows the numbers, and a prerequisite names a position in it (1 the first).
  std::sort(fires.begin(), fires.end(), [](auto* a, auto* b) { return a->number < b->number; });
  // Once sorted, matching each number to its index rules out gaps and duplicates together: 0, 1,
  // 1, 3 fails at i = 2.
  for (size_t i = 0; i < fires.size(); ++i) EXPECT_EQ(fires[i]->number, static_cast<int>(i)) << "numbers 0 to 3";

  for (size_t i = 0; i < fires.size(); ++i) {
    const CampFireConfig& fire = *fires[i];
    SCOPED_TRACE(fire.number);
    EXPECT_EQ(fire.availableAtStart, i == 0) << "the game starts beside exactly one lit fire, the first";
    if (i == 0) {
      // A negative prerequisite means none, since positions in the saved list count from 1.
      EXPECT_LT(fire.campfireReq, 0);
    } else {
      // Numbers count from 0 and prerequisites from 1, so the same figure names the previous fire:
      // the fire numbered 2 has campfireReq 2, the second position, which is the fire numbered 1.
      EXPECT_EQ(fire.campfireReq, static_cast<int>(i)) << "each fire waits for the one before it";
      EXPECT_GE(fire.campfireReqLevel, 1);
    }
    ASSERT_EQ(fire.levels.size(), 4u) << "the next price is read from the row at the level";
    for (size_t k = 0; k < fire.levels.size(); ++k) {
      const CampFireLevel& row = fire.levels[k];
      // `radius` is the warm circle's diameter (the warm sphere has a diameter of 1).
      EXPECT_GE(row.radius, 8);
      EXPECT_LE(row.radius, 44);
      EXPECT_GT(row.wood + row.stone + row.money, 0) << "row " << k << " is free";
      if (k > 0) {
        // The warm circle must grow at every level, while the price below may stay equal. Prices
        // are compared as a total of units, so going from 10 wood to 5 wood and 5 stone passes.
        EXPECT_GT(row.radius, fire.levels[k - 1].radius) << "row " << k;
        EXPECT_GE(row.wood + row.stone + row.money,
                  fire.levels[k - 1].wood + fire.levels[k - 1].stone + fire.levels[k - 1].money)
            << "row " << k;
      }
    }
  }
}

TEST_F(ConfigContentTest, HouseAndRoomsMatchTheHouseLevels) {
  auto& house = content.Asset<HouseConfig>("config/HouseConfig.json");
  // Three rises starting at level 1 make 4 the highest house level, which is the upper limit used
  // for the rooms below.
  ASSERT_EQ(house.levels.size(), 3u) << "one row per rise from level 1, 2 and 3";
  EXPECT_LT(house.cheapPriceCoeff, house.middlePriceCoeff);
  EXPECT_LT(house.middlePriceCoeff, house.priceyPriceCoeff);

  const std::vector<std::string> rooms = ConfigFiles("Room_");
  ASSERT_FALSE(rooms.empty());
  for (const std::string& file : rooms) {
    SCOPED_TRACE(file);
    auto& room = content.Asset<RoomConfig>(file);
    EXPECT_GE(room.houseLevelNeed, 1);
    // A room asking for more than level 4 could never open, as the house has no row that would
    // raise it further.
    EXPECT_LE(room.houseLevelNeed, 4);
    EXPECT_FALSE(room.bedsCosts.empty()) << "a room without beds brings no workers";
  }
  EXPECT_EQ(content.Asset<RoomConfig>("config/Room_1.json").houseLevelNeed, 1)
      << "the first room opens with the house";
}

TEST_F(ConfigContentTest, AchievementsAndQuestsHaveARewardPerTarget) {
  auto& game = content.Asset<GameConfig>("config/GameConfig.json");
  ASSERT_FALSE(game.achievements.empty());
  ASSERT_FALSE(game.dailyQuests.empty());
  for (const auto* list : {&game.achievements, &game.dailyQuests}) {
    // Declared inside the outer loop, so the set starts empty for each list: a type may appear
    // once among the achievements and once more among the daily quests.
    std::set<AchievementType> types;
    for (const AchievementConfig& a : *list) {
      SCOPED_TRACE(a.Name);
      EXPECT_TRUE(types.insert(a.type).second) << "one configuration per type";
      // Spare rewards are allowed but a target without one is not: 3 targets with 2 rewards fail.
      EXPECT_GE(a.reward.size(), a.value.size());
      // An empty target list is accepted only for an endless entry.
      EXPECT_FALSE(a.value.empty() && !a.endless) << "a level to reach";
    }
  }
  // The daily quests measure only the walked distance.
  ASSERT_EQ(game.dailyQuests.size(), 1u);
  EXPECT_EQ(game.dailyQuests[0].type, AchievementType::RunDistance);
}

TEST_F(ConfigContentTest, InjectedAssetsCarryTheirShippedValues) {
  EXPECT_FLOAT_EQ(content.Asset<TraderConfig>("config/TraderConfig.json").stoneCost, 0.75f);
  auto& workers = content.Asset<WorkersConfig>("config/WorkersConfig.json");
  EXPECT_EQ(workers.inventoryCount, 2);
  // Of the values checked here, this one differs from the default of a new asset, which is 60, so
  // it shows that the file's own value was read.
  EXPECT_FLOAT_EQ(workers.feedTime, 90);
}

}  // namespace
