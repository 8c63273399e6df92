// A restart (the finish panel's and the cheats' "restart") reloads scene 0 on the same engine:
// the new scene starts cleanly and reads the saved record back.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Log.h"
#include "framework/Bootstrap.h"
#include "player/PlayerComponent.h"
#include "support/GameRun.h"
#include "world/LevelComponent.h"

namespace {

TEST(Restart, TheReloadedSceneStartsCleanlyWithTheSavedRecord) {
  test_support::GameRun run;
  LogCapture log;
  run.player().reses[ResourceType::wood] = 7;
  run.player().runDist = 12.5f;
  run.bootstrap().GameRestart(0);
  run.Frames(3);

  for (const auto& line : log.lines())
    EXPECT_NE(line.level, LogLevel::Error) << "an error after the restart: " << line.text;
  EXPECT_TRUE(run.bootstrap().gameStarted());
  EXPECT_EQ(run.player().reses.at(ResourceType::wood), 7.0f) << "the restart saved, the new scene read it";
  EXPECT_EQ(run.player().runDist, 12.5f);
  EXPECT_EQ(run.engine().scene().FindObjectsOfType<LevelComponent>().size(), 1u) << "one level, not two";
  EXPECT_EQ(run.engine().scene().FindObjectsOfType<Tarvel::Bootstrap>().size(), 1u);
  EXPECT_EQ(run.game().Player.get(), run.engine().scene().FindObjectOfType<PlayerComponent>());

  // The new scene plays: the character walks.
  glm::vec3 start = run.CharacterPosition();
  for (int i = 0; i < 60; ++i) run.Steer(glm::vec3(1, 0, 0));
  EXPECT_GT(run.CharacterPosition().x, start.x + 1.0f);
}

}  // namespace
