// GameData: a new world state names nothing yet; the level's finalize step fills it in.
#include "data/GameData.h"

#include <gtest/gtest.h>

TEST(GameDataTest, FreshWorldStateIsEmpty) {
  GameData game;
  EXPECT_FALSE(game.Player);
  EXPECT_FALSE(game.level);
  EXPECT_FALSE(game.house);
  EXPECT_FALSE(game.storage);
  EXPECT_FALSE(game.cam);
  EXPECT_EQ(game.Joystick, glm::vec3(0.0f));
  EXPECT_FALSE(game.ControlBlock || game.IsVictory || game.GameOver);
  EXPECT_FALSE(game.traderOpened || game.upgradesOpened);
  EXPECT_TRUE(game.campFires.empty() && game.workers.empty() && game.traderHouse.empty());
  EXPECT_TRUE(game.dictTransRes.empty() && game.dictTransDropped.empty());
  EXPECT_TRUE(game.dictTypeDropped.empty());
}
