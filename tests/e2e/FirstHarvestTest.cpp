// The first minute of a new game on the shipped content: the character walks from its start to
// the nearest tree with the on-screen joystick, stands still beside it, chops it down and picks
// the logs up into the bag; the same seed plays the same game, down to the saved record.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "support/Gathering.h"

namespace e2e_test {

using test_support::FlatDistance;
using test_support::GameRun;
using test_support::InReach;
using test_support::NearestItem;
using test_support::NearestNode;
using test_support::kFrameTime;

namespace {

struct Outcome {
  float startDistance = 0;   // from the character's start to the tree
  float seconds = 0;         // walked until the tree was in reach
  bool reached = false;
  bool treeFelled = false;
  int treeLogs = 0;          // what the tree gives out in all
  float wood = 0;            // in the bag after walking over the logs that fell out of reach
  int logsLeft = 0;          // logs still lying in the snow at the end
  glm::vec3 position{0.0f};  // where the character ended
  std::string save;          // the saved record
};

// Walks to the nearest tree (steering toward it every frame, as a player does), lets go as soon
// as the tree is in reach and stands still for `standSeconds`; then walks over every log lying
// within a few steps, as a player gathers what fell out of reach.
Outcome PlayFirstTree(uint32_t seed, float standSeconds) {
  GameRun run(seed);
  Outcome out;
  ResourceComponent* tree = NearestNode(run, ResourceType::wood);
  if (!tree) {
    ADD_FAILURE() << "the level has no tree";
    return out;
  }
  const glm::vec3 treeAt = tree->transform().position();
  out.startDistance = FlatDistance(treeAt, run.CharacterPosition());
  const uint64_t before = run.engine().time().frameCount();
  run.WalkTo(treeAt, [&] { return InReach(run, *tree); }, 60 * 20);
  const auto frames = run.engine().time().frameCount() - before - 1;  // the last frame lets go
  out.reached = InReach(run, *tree);
  out.seconds = static_cast<float>(frames) * kFrameTime;
  run.Frames(static_cast<int>(standSeconds / kFrameTime));
  out.treeFelled = tree->dead;
  out.treeLogs = tree->resourcesCountMax;

  for (int log = 0; log < 10; ++log) {
    Ref<DroppedResourceComponent> target = NearestItem(run, ResourceType::wood, 6.0f);
    if (!target) break;
    const glm::vec3 at = target->transform().position();
    run.WalkTo(at, [&] { return !target || target->catched; }, 60 * 5);
  }
  run.Frames(60);  // the last log's flight into the bag
  out.wood = run.player().reses[ResourceType::wood];
  out.logsLeft = static_cast<int>(run.game().dictTransDropped.size());
  out.position = run.CharacterPosition();
  out.save = run.SavedRecord();
  return out;
}

TEST(FirstHarvest, TheCharacterWalksToTheNearestTreeAndBagsItsLogs) {
  const Outcome out = PlayFirstTree(/*seed=*/7, /*standSeconds=*/4.0f);
  EXPECT_LT(out.startDistance, 6.0f) << "a tree stands a few steps from the start";
  ASSERT_TRUE(out.reached) << "the tree was not reached within 20 s";
  EXPECT_LT(out.seconds, 3.0f) << "the walk to the first tree is short";
  EXPECT_TRUE(out.treeFelled) << "standing still beside it, the character fells the tree";
  ASSERT_GT(out.treeLogs, 0);
  EXPECT_EQ(out.wood, static_cast<float>(out.treeLogs)) << "the whole tree ends in the bag";
  EXPECT_EQ(out.logsLeft, 0);
  ASSERT_FALSE(out.save.empty());
  EXPECT_EQ(nlohmann::json::parse(out.save)["reses"]["wood"], out.treeLogs) << "each pick-up is saved:\n" << out.save;
}

TEST(FirstHarvest, OneSeedPlaysOneGame) {
  const Outcome first = PlayFirstTree(/*seed=*/11, /*standSeconds=*/4.0f);
  const Outcome second = PlayFirstTree(/*seed=*/11, /*standSeconds=*/4.0f);
  ASSERT_FALSE(first.save.empty()) << "the run saved the record";
  EXPECT_EQ(first.save, second.save);
  EXPECT_EQ(first.position, second.position);
  EXPECT_EQ(first.seconds, second.seconds);
}

}  // namespace
}  // namespace e2e_test
