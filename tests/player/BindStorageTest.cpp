// BindStorage: GameData.storage is the scene's storage pile, found while it is hidden; a scene
// without one is reported.
#include "player/BindStorage.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "player/StorageComponent.h"

namespace player_test {
namespace {

TEST(BindStorage, FindsTheStoragePileThoughItIsHidden) {
  GameData game;
  Engine engine;
  GameObject& pile = engine.scene().CreateObject("Storage");
  auto& storage = pile.AddComponent<StorageComponent>();
  pile.SetActive(false);
  BindStorage(game, engine.scene());
  EXPECT_EQ(game.storage.get(), &storage);
}

TEST(BindStorage, ReportsASceneWithoutOne) {
  GameData game;
  Engine engine;
  LogCapture log;
  BindStorage(game, engine.scene());
  EXPECT_FALSE(game.storage);
  EXPECT_TRUE(log.Contains("the scene has no StorageComponent", LogLevel::Error));
}

}  // namespace
}  // namespace player_test
