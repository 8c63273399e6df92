// FirstLaunch: a fresh player record gets its settings switched on and a zero amount for every
// dropped resource type; a record that has been through it keeps what the player made of it.
#include "player/FirstLaunch.h"

#include <gtest/gtest.h>

#include <map>

#include "data/GameConfig.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "player/DroppedResourceComponent.h"

namespace data_test {
namespace {

// Dropped-item templates of wood and stone, with an empty entry between them.
struct Templates {
  Engine engine;
  GameConfig config;
  Templates() {
    auto& wood = engine.scene().CreateObject("Dropped_wood").AddComponent<DroppedResourceComponent>();
    auto& stone = engine.scene().CreateObject("Dropped_stone").AddComponent<DroppedResourceComponent>();
    wood.type = ResourceType::wood;
    stone.type = ResourceType::stone;
    config.droppedResources = {&wood, nullptr, &stone};
  }
};

TEST(FirstLaunch, CompletesAFreshRecordOnce) {
  Templates t;
  PlayerData player;
  EXPECT_TRUE(FirstLaunch(player, t.config));

  EXPECT_TRUE(player.FirstLaunch);
  EXPECT_TRUE(player.VibroOn);
  EXPECT_TRUE(player.SoundOn);
  EXPECT_TRUE(player.MusicOn);
  EXPECT_TRUE(player.Ads);
  EXPECT_EQ(player.reses, (std::map<ResourceType, float>{{ResourceType::wood, 0.0f}, {ResourceType::stone, 0.0f}}));

  player.reses[ResourceType::wood] = 7.0f;
  player.MusicOn = false;
  EXPECT_FALSE(FirstLaunch(player, t.config)) << "the second launch of one record";
  EXPECT_EQ(player.reses.at(ResourceType::wood), 7.0f);
  EXPECT_FALSE(player.MusicOn);
}

TEST(FirstLaunch, KeepsASavedRecordAsItIs) {
  Templates t;
  PlayerData saved;
  saved.FirstLaunch = true;
  saved.SoundOn = false;  // the player switched it off
  saved.reses = {{ResourceType::wood, 12.0f}};
  EXPECT_FALSE(FirstLaunch(saved, t.config));

  EXPECT_FALSE(saved.SoundOn);
  EXPECT_FALSE(saved.VibroOn);
  EXPECT_EQ(saved.reses, (std::map<ResourceType, float>{{ResourceType::wood, 12.0f}}))
      << "no zero entries are added to a saved record";
}

}  // namespace
}  // namespace data_test
