// Which level template the spawner copies into the scene.
#include "world/LevelSpawner.h"

#include <gtest/gtest.h>

#include "WorldScene.h"
#include "engine/content/ContentError.h"
#include "support/PrintCase.h"
#include "world/LevelComponent.h"

namespace world_test {
namespace {

// A startLevel of 0 or more is used as the template number. With -1 the number comes from the
// player's level, and a totalLevelsCount of 0 switches the cycling off.
struct SpawnCase : test_support::NamedCase {
  int32_t startLevel;
  int32_t totalLevelsCount;
  int32_t playerLevel;
  const char* spawned;
};

class LevelSpawnerChoice : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(LevelSpawnerChoice, SpawnsTheTemplateOfTheLevelNumber) {
  const SpawnCase& c = GetParam();
  WorldScene world;
  // Templates 0 to 5 all exist, so a wrong choice among them still spawns and is caught by its
  // name.
  for (int n = 0; n <= 5; ++n) world.WriteLevel(n);
  auto& spawner = world.AddSystem<LevelSpawner>("LevelSpawner");
  spawner.startLevel = c.startLevel;
  spawner.totalLevelsCount = c.totalLevelsCount;
  world.player().Level = c.playerLevel;
  world.Start();

  auto levels = world.engine().scene().FindObjectsOfType<LevelComponent>();
  // Exactly one level also shows that the loaded template itself is not found by the scene search,
  // only its copy.
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]->gameObject().name, c.spawned);
  EXPECT_FALSE(levels[0]->gameObject().isTemplate());
}

// With cycling the number is the remainder plus 1: level 5 of 2 templates gives 5 % 2 + 1 = 2.
// INT32_MAX is odd and also gives 2, but only if the remainder is taken first, as adding 1 to it
// would overflow.
INSTANTIATE_TEST_SUITE_P(
    Numbers, LevelSpawnerChoice,
    ::testing::Values(SpawnCase{"defaults, new player", -1, 2, 0, "Level_1"},
                      SpawnCase{"a fixed level wins over the player's", 3, 2, 7, "Level_3"},
                      SpawnCase{"levels cycle through the templates", -1, 2, 5, "Level_2"},
                      SpawnCase{"no cycling: one template per level", -1, 0, 4, "Level_5"},
                      SpawnCase{"a fixed level 0 is taken as it is", 0, 2, 1, "Level_0"},
                      SpawnCase{"a negative stored level counts as 0", -1, 2, -3, "Level_1"},
                      SpawnCase{"the highest stored level still cycles", -1, 2, INT32_MAX, "Level_2"}),
    test_support::CaseName());

TEST(LevelSpawner, AMissingTemplateIsAContentErrorAndNothingSpawns) {
  WorldScene world;
  world.WriteLevel(1);
  world.AddSystem<LevelSpawner>("LevelSpawner").startLevel = 4;
  try {
    world.Start();
    // Reached only if Start returns normally; without it a silent start would pass the test.
    ADD_FAILURE() << "a game without its level started";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "levels/Level_4.json");
    EXPECT_NE(std::string(e.what()).find("startLevel 4"), std::string::npos) << e.what();
  }
  // The scene is searched after the exception to show that the failed start left no level behind.
  EXPECT_TRUE(world.engine().scene().FindObjectsOfType<LevelComponent>().empty());
}

}  // namespace
}  // namespace world_test
