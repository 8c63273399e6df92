// The first minute of a new game on the shipped content: the character walks from its start to
// the nearest tree with the on-screen joystick, stands still beside it, chops it down and picks
// the logs up into the bag; the same seed plays the same game, down to the saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "GameRun.h"
#include "player/DroppedResourceComponent.h"
#include "player/HarvesterComponent.h"
#include "player/ResourceComponent.h"
#include "world/LevelComponent.h"

namespace e2e_test {
namespace {

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

ResourceComponent* NearestTree(GameRun& run) {
  ResourceComponent* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  const glm::vec3 from = run.CharacterPosition();
  for (ResourceComponent* node : run.game().level->reses) {
    if (node->type != ResourceType::wood) continue;
    const float d = FlatDistance(node->transform().position(), from);
    if (d < best) best = d, nearest = node;
  }
  return nearest;
}

bool InReach(GameRun& run, const ResourceComponent& node) {
  const auto& reach = run.character().harvester->reses;
  return std::find(reach.begin(), reach.end(), &node) != reach.end();
}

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

// Steers toward a moving goal until `done` or the frame budget runs out; then lets go.
template <class Goal, class Done>
int WalkUntil(GameRun& run, Goal goal, Done done, int maxFrames) {
  int frames = 0;
  for (; frames < maxFrames && !done(); ++frames) run.Steer(goal() - run.CharacterPosition());
  run.Release();
  return frames;
}

// The nearest log lying (or still falling) within `within` of the character.
DroppedResourceComponent* NearestLog(GameRun& run, float within) {
  DroppedResourceComponent* nearest = nullptr;
  float best = within;
  for (const auto& [transform, item] : run.game().dictTransDropped) {
    const float d = FlatDistance(transform->position(), run.CharacterPosition());
    if (item && item->type == ResourceType::wood && d < best) best = d, nearest = item.get();
  }
  return nearest;
}

// Walks to the nearest tree (steering toward it every frame, as a player does), lets go as soon
// as the tree is in reach and stands still for `standSeconds`; then walks over every log lying
// within a few steps, as a player gathers what fell out of reach.
Outcome PlayFirstTree(uint32_t seed, float standSeconds) {
  GameRun run(seed);
  Outcome out;
  ResourceComponent* tree = NearestTree(run);
  if (!tree) {
    ADD_FAILURE() << "the level has no tree";
    return out;
  }
  const glm::vec3 treeAt = tree->transform().position();
  out.startDistance = FlatDistance(treeAt, run.CharacterPosition());
  const int frames = WalkUntil(
      run, [&] { return treeAt; }, [&] { return InReach(run, *tree); }, 60 * 20);
  out.reached = InReach(run, *tree);
  out.seconds = static_cast<float>(frames) * kDt;
  run.Frames(static_cast<int>(standSeconds / kDt));
  out.treeFelled = tree->dead;
  out.treeLogs = tree->resourcesCountMax;

  for (int log = 0; log < 10; ++log) {
    Ref<DroppedResourceComponent> target = NearestLog(run, 6.0f);
    if (!target) break;
    const glm::vec3 at = target->transform().position();
    WalkUntil(
        run, [&] { return at; }, [&] { return !target || target->catched; }, 60 * 5);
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
