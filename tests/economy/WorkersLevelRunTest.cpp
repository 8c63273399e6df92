// WorkersSystem and WorkerComponent over a long run of the shipped Level_1: ten workers fed with
// bread whenever they get hungry, ten simulated minutes. None of them waits while a node it
// could take is free, the storage pile grows, and after a restart from the store the workers
// come back with their records.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorkersHouseFixture.h"
#include "data/WorkersConfig.h"
#include "player/ResourceComponent.h"
#include "player/StorageComponent.h"
#include "world/LevelComponent.h"

namespace workers_test {
namespace {

// A node a worker with empty hands could take now: alive, not wheat, warm if it must be, and
// pursued by no worker (a stale mark left behind does not make it taken).
bool FreeNode(GameData& game) {
  return std::any_of(game.level->reses.begin(), game.level->reses.end(), [&](ResourceComponent* n) {
    if (!n || n->dead || n->health <= 0 || n->type == ResourceType::wheat || (n->hotOnly && !n->hot)) return false;
    return std::none_of(game.workers.begin(), game.workers.end(),
                        [&](const Ref<WorkerComponent>& w) { return w && w->order == OrderType::Harvest && w->res.get() == n; });
  });
}

TEST(WorkersLevelRun, TenFedWorkersKeepBusyForTenMinutesAndComeBackAfterARestart) {
  WorkersHouse house(3, 7);
  for (auto [room, bed] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}})
    house.Buy(house.Bed(room, bed), EnviromentLevelType::Hard);
  GameData& game = house.game();
  ASSERT_EQ(game.workers.size(), 10u);
  StorageComponent& storage = *game.storage;
  const size_t storedAtStart = storage.reses.size();

  std::vector<int> idleWithFreeNode(game.workers.size(), 0);
  int longestIdle = 0;
  int feedings = 0;
  for (int frame = 0; frame < 60 * 60 * 10; ++frame) {
    for (const auto& worker : game.workers) {
      if (worker->data->food > 0.0f) continue;
      house.player().reses[ResourceType::bread] += 1;
      house.system().Touched(worker->transform());
      ++feedings;
    }
    house.run.Frames(1);
    const bool free = FreeNode(game);
    for (size_t i = 0; i < game.workers.size(); ++i) {
      const bool idle = game.workers[i]->order == OrderType::Wait && free;
      idleWithFreeNode[i] = idle ? idleWithFreeNode[i] + 1 : 0;
      longestIdle = std::max(longestIdle, idleWithFreeNode[i]);
    }
  }
  EXPECT_LE(longestIdle, 75) << "a waiting worker tries again within a second of a node coming free";
  const int meals = static_cast<int>(600.0f / game.workers[0]->workers->feedTime);
  EXPECT_GE(feedings, 10 * meals) << "each ate once per feedTime";
  EXPECT_GT(storage.reses.size(), storedAtStart + 100) << "the storage grows";

  std::vector<WorkerData> saved;
  for (const auto& record : house.player().workers) saved.push_back(*record);
  house.Restart();
  GameData& after = house.game();  // a new world for the new scene
  ASSERT_EQ(after.workers.size(), saved.size()) << "every worker comes back";
  for (size_t i = 0; i < saved.size(); ++i) {
    const WorkerComponent& worker = *after.workers[i];
    EXPECT_NEAR(worker.data->food, saved[i].food, 0.02f) << "worker " << i;
    EXPECT_EQ(worker.data->room, saved[i].room);
    EXPECT_EQ(worker.data->bed, saved[i].bed);
    EXPECT_EQ(worker.data->bedPlaceNumber, saved[i].bedPlaceNumber);
    EXPECT_EQ(worker.bed.get(), after.house->rooms[saved[i].room]->beds[saved[i].bed].get());
  }
  EXPECT_GE(after.storage->reses.size(), storedAtStart + 100) << "the pile is saved too";
}

}  // namespace
}  // namespace workers_test
