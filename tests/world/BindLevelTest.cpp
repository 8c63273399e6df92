// BindLevel: GameData.level is the scene's active level after its PreStart, and its outdoor
// objects are registered by transform in the level's own list order; empty and repeated
// entries are reported and left out, and a scene without a level is reported.
#include "world/BindLevel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/OutsideEnviromentComponent.h"
#include "world/LevelComponent.h"

namespace world_test {
namespace {

// A level whose outdoor objects Rock, Bush and Stump sit below it in that order.
struct LevelScene {
  GameData game;
  Engine engine;
  GameObject& root = engine.scene().CreateObject("Level_1");
  LevelComponent& level = root.AddComponent<LevelComponent>();
  OutsideEnviromentComponent* rock = Outdoor("Rock");
  OutsideEnviromentComponent* bush = Outdoor("Bush");
  OutsideEnviromentComponent* stump = Outdoor("Stump");

  OutsideEnviromentComponent* Outdoor(const std::string& name) {
    return &engine.scene().CreateObject(name, &root.transform()).AddComponent<OutsideEnviromentComponent>();
  }
  std::vector<std::string> Registered() const {
    std::vector<std::string> names;
    for (const auto& [transform, env] : game.dictTransOutsideEnv) {
      EXPECT_EQ(&env->transform(), transform);
      names.push_back(env->gameObject().name);
    }
    return names;
  }
};

TEST(BindLevel, BindsTheLevelAndItsOutdoorObjectsInTheListsOrder) {
  LevelScene s;
  s.level.enviroments = {s.stump, s.rock, s.bush};  // the level tool's order, not the hierarchy's
  LogCapture log;
  BindLevel(s.game, s.engine.scene());

  EXPECT_EQ(s.game.level.get(), &s.level);
  EXPECT_EQ(s.Registered(), (std::vector<std::string>{"Stump", "Rock", "Bush"}));
  EXPECT_TRUE(log.lines().empty());
}

TEST(BindLevel, ReportsEmptyAndRepeatedEntriesAndKeepsTheRest) {
  LevelScene s;
  s.level.enviroments = {s.rock, nullptr, s.bush, s.rock, s.stump};
  LogCapture log;
  BindLevel(s.game, s.engine.scene());

  EXPECT_TRUE(log.Contains("LevelComponent on 'Level_1': an entry of 'enviroments' is empty", LogLevel::Error));
  EXPECT_TRUE(log.Contains("'Rock' is listed twice in 'enviroments'", LogLevel::Error));
  EXPECT_EQ(s.Registered(), (std::vector<std::string>{"Rock", "Bush", "Stump"}));
}

TEST(BindLevel, ReportsASceneWithoutAnActiveLevel) {
  LevelScene s;
  s.level.enviroments = {s.rock};
  s.root.SetActive(false);
  LogCapture log;
  BindLevel(s.game, s.engine.scene());

  EXPECT_FALSE(s.game.level);
  EXPECT_TRUE(s.game.dictTransOutsideEnv.empty());
  EXPECT_TRUE(log.Contains("the scene has no active LevelComponent", LogLevel::Error));
}

}  // namespace
}  // namespace world_test
