// OvenSystem and OvenComponent on the shipped content: the character walks into the oven's zone
// with 5 wheat, stands there and gets 5 loaves; a second batch baked while away waits on the
// tray, a nearly full bag takes only what fits, and a restart lays the rest out again.
#include <gtest/gtest.h>

#include "buildings/OvenComponent.h"
#include "buildings/OvenSystem.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "engine/graphics/ParticleEffect.h"
#include "framework/Bootstrap.h"
#include "player/BagCapacity.h"
#include "support/GameRun.h"

namespace e2e_test {

using test_support::FlatDistance;
using test_support::GameRun;

namespace {

OvenSystem& System(GameRun& run) {
  auto* system = run.engine().scene().FindObjectOfType<OvenSystem>();
  EXPECT_NE(system, nullptr) << "scene 0 declares the oven's system";
  return *system;
}

TEST(OvenBaking, FiveWheatBecomeFiveLoavesAndTheBagTakesOnlyWhatFits) {
  GameRun run;
  OvenSystem& system = System(run);
  ASSERT_TRUE(system.oven) << "the level has an oven";
  OvenComponent& oven = *system.oven;
  ASSERT_TRUE(oven.smoke && oven.breadsPoint);
  EXPECT_EQ(oven.smoke->emissionRate, 0.0f) << "cold before the first wheat";
  PlayerData& player = run.player();
  auto stock = [&](ResourceType type) { return player.reses[type]; };

  // The first batch, collected on the spot.
  player.reses[ResourceType::wheat] = 5;
  const glm::vec3 yard{-2.0f, 0.0f, 6.0f};  // clear of the rocks between the start and the oven
  ASSERT_TRUE(run.WalkTo(yard, [&] { return FlatDistance(run.CharacterPosition(), yard) < 0.5f; }));
  const glm::vec3 at = oven.transform().position();
  ASSERT_TRUE(run.WalkTo(at, [&] { return system.touched; })) << "the character reached the oven's zone";
  ASSERT_TRUE(run.Until([&] { return stock(ResourceType::bread) == 5.0f; }, 8.0));
  EXPECT_EQ(stock(ResourceType::wheat), 0.0f);
  EXPECT_EQ(player.ovenBread, 0);
  EXPECT_GT(oven.smoke->emissionRate, 0.0f) << "still working out the last loaf's second";
  run.Frames(70);
  EXPECT_EQ(oven.smoke->emissionRate, 0.0f);

  // The second batch bakes while the character is away.
  player.reses[ResourceType::wheat] = 5;
  ASSERT_TRUE(run.Until([&] { return stock(ResourceType::wheat) == 0.0f; }, 1.0));
  ASSERT_TRUE(run.WalkTo(yard, [&] { return !system.touched; }));
  run.Frames(60 * 6);
  const int32_t waiting = player.ovenBread;
  EXPECT_EQ(stock(ResourceType::bread) + static_cast<float>(waiting), 10.0f);
  EXPECT_GE(waiting, 3) << "the character left before most of the batch was out";
  EXPECT_EQ(oven.reses.size(), static_cast<size_t>(waiting)) << "each waiting loaf lies on the tray";
  EXPECT_EQ(oven.breadsPoint->childCount(), waiting);

  // Back with room for two more.
  const float capacity = BagCapacity(*run.bootstrap().playerConfig, player).value_or(0.0f);
  player.reses[ResourceType::wood] = capacity - player.ResesCount() - 2.0f;
  const float breadBefore = stock(ResourceType::bread);
  ASSERT_TRUE(run.WalkTo(at, [&] { return system.touched; }));
  run.Frames(60 * 2);
  EXPECT_EQ(stock(ResourceType::bread), breadBefore + 2.0f);
  EXPECT_FALSE(BagHasRoom(*run.bootstrap().playerConfig, player));
  EXPECT_EQ(player.ovenBread, waiting - 2) << "the rest stay on the tray";
  EXPECT_EQ(oven.reses.size(), static_cast<size_t>(waiting - 2));

  // A restart lays the waiting loaves out again.
  run.bootstrap().GameRestart(0);
  run.Frames(3);
  OvenSystem& again = System(run);
  ASSERT_TRUE(again.oven);
  EXPECT_EQ(run.player().ovenBread, waiting - 2);
  EXPECT_EQ(again.oven->reses.size(), static_cast<size_t>(waiting - 2));
  EXPECT_EQ(again.wheatCount, 0);
}

}  // namespace
}  // namespace e2e_test
