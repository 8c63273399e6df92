// BindCampFires: the campfires' finishing step: ascending numbers, saved records matched by
// number whatever their order, fresh records appended and shared, the first fire lit, the maps;
// content mistakes reported.
#include <gtest/gtest.h>

#include "buildings/BindCampFires.h"
#include "buildings/CampFireTestScene.h"
#include "engine/Log.h"

namespace buildings_test {
namespace {

class BindCampFiresTest : public CampFireScene {
 protected:
  // A campfire as the level template carries it: its scene record, not yet bound.
  CampfireComponent& Unbound(CampFireConfig& config) {
    GameObject& root = engine.scene().CreateObject("CampFire_" + std::to_string(config.number));
    auto& fire = root.AddComponent<CampfireComponent>();
    GameObject& warm = engine.scene().CreateObject("Warm", &root.transform());
    warm.AddComponent<SphereCollider>().isTrigger = true;
    fire.collider = &warm.AddComponent<TriggerListenerComponent>();
    fire.config = &config;
    return fire;
  }
  // A full table of four rows, so a test using it has no complaint about a short one.
  std::vector<CampFireLevel> Rows() { return {Row(6, 1), Row(8, 1), Row(10, 1), Row(12, 1)}; }
};

TEST_F(BindCampFiresTest, AFirstLaunchAppendsEveryFiresOwnRecordAndLightsTheFirst) {
  // The fires are created in the order 2, 0, 1, so the ascending order checked below can only come
  // from the binding.
  CampfireComponent& third = Unbound(Config(2, Rows(), 2));
  CampFireConfig& firstConfig = Config(0, Rows());
  firstConfig.availableAtStart = true;
  CampfireComponent& first = Unbound(firstConfig);
  CampfireComponent& second = Unbound(Config(1, Rows(), 1));
  BindCampFires(game, player, engine.scene());

  ASSERT_EQ(game.campFires.size(), 3u);
  EXPECT_EQ(game.campFires[0], &first);
  EXPECT_EQ(game.campFires[1], &second);
  EXPECT_EQ(game.campFires[2], &third);
  ASSERT_EQ(player.campFires.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Compares pointers, not contents: a change to the fire's level or wood has to show in the
    // save without being copied back.
    EXPECT_EQ(player.campFires[i], game.campFires[i]->data) << "the save and the fire share one record";
    EXPECT_EQ(player.campFires[i]->number, i);
  }
  // Only the config with availableAtStart set begins at level 1; the others stay at 0 until they
  // are bought.
  EXPECT_EQ(first.data->level, 1);
  EXPECT_EQ(second.data->level, 0);
  // The first map is keyed by the fire's own transform, the second by that of the child holding
  // the trigger.
  EXPECT_EQ(game.dictTransCampfire.Find(&second.transform()), &second);
  EXPECT_EQ(game.dictColliderCampfire.Find(&second.collider->transform()), &second);
}

TEST_F(BindCampFiresTest, ALaterLaunchMatchesSavedRecordsByNumberAndAppendsANewFire) {
  auto saved = [](int number, int level, int wood) { return std::make_shared<CampFire>(CampFire{number, level, wood, 0, 0}); };
  // The saved records are out of order and hold number 1 twice, so matching by position or taking
  // the first match would give the wrong record.
  player.campFires = {saved(1, 2, 4), saved(0, 3, 0), saved(1, 1, 9)};
  CampFireConfig& firstConfig = Config(0, Rows());
  // The start flag is set here too, to show that it does not pull a saved level of 3 back to 1.
  firstConfig.availableAtStart = true;
  CampfireComponent& first = Unbound(firstConfig);
  CampfireComponent& second = Unbound(Config(1, Rows(), 1));
  CampfireComponent& added = Unbound(Config(5, Rows(), 2));
  BindCampFires(game, player, engine.scene());

  EXPECT_EQ(first.data->level, 3) << "a saved level above 1 stays";
  EXPECT_EQ(second.data, player.campFires[2]) << "with two records of one number, the last wins";
  EXPECT_EQ(second.data->wood, 9);
  // Three saved records and one new one: the unused duplicate of number 1 is not removed, and the
  // new record goes to the end, so saved positions do not shift.
  ASSERT_EQ(player.campFires.size(), 4u);
  EXPECT_EQ(player.campFires[3], added.data) << "a fire added after the save gets a record";
  // The record takes the number of its config, 5, and not its position in the list, 3.
  EXPECT_EQ(added.data->number, 5);
  EXPECT_FLOAT_EQ(second.radius, 0.0f) << "the saved level grows back from nothing";
  Frames(4);
  EXPECT_GT(second.radius, 0.0f);
}

TEST_F(BindCampFiresTest, ReportsAFireWithoutConfigAndShortTables) {
  // Has to exist before the binding, whose messages it collects.
  LogCapture log;
  GameObject& bare = engine.scene().CreateObject("Bare");
  bare.AddComponent<CampfireComponent>();
  CampfireComponent& shortTable = Unbound(Config(0, {Row(6, 1)}));
  // Long enough, but with a price of -3 in row 1 and a required campfire 0, so one fire gives two
  // separate reports. Rows are counted from 0, which is why row 0 must not be named.
  Unbound(Config(1, {Row(6, 1), Row(8, 2, -3), Row(10, 3), Row(12, 4)}, 0));
  BindCampFires(game, player, engine.scene());
  // Only the fire without a config is left out. The two with faulty values are reported and still
  // bound.
  EXPECT_EQ(game.campFires.size(), 2u);
  EXPECT_TRUE(log.Contains("'Bare': 'config' is not set", LogLevel::Error));
  EXPECT_TRUE(log.Contains("'levels' holds 1 rows", LogLevel::Error));
  EXPECT_TRUE(log.Contains("'campfireReq' 0 names no campfire", LogLevel::Error));
  EXPECT_TRUE(log.Contains("the price of level row 1 is below 0", LogLevel::Error));
  EXPECT_FALSE(log.Contains("level row 0 is below 0", LogLevel::Error));

  // At level 1 the single row is used up. Upgrade must then leave the level alone and must not
  // begin an upgrade, which would have no row to finish with.
  shortTable.data->level = 1;
  shortTable.Upgrade(nullptr);
  EXPECT_EQ(shortTable.data->level, 1) << "no row to rise to";
  EXPECT_FALSE(shortTable.upgrading);
}

}  // namespace
}  // namespace buildings_test
