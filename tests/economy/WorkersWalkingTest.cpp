// WorkerComponent walking on the navigation mesh of the shipped Level_1: from the spawn point to
// its bed spot inside the house through the entrance, never inside a wall, and through a
// doorway that opens while it waits behind it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtx/string_cast.hpp>

#include "WorkersHouseFixture.h"
#include "buildings/HouseWallComponent.h"
#include "economy/WorkersSpawnPointComponent.h"
#include "engine/navigation/NavMeshAgent.h"
#include "util/My.h"

namespace workers_test {
namespace {

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Steps until the worker stands near `spot` or `frames` run out; fails at any frame it stands
// inside one of `solids`.
bool WalkWatched(WorkersHouse& house, WorkerComponent& worker, glm::vec3 spot, int frames,
                 const std::vector<BoxCollider*>& solids) {
  for (int i = 0; i < frames; ++i) {
    house.run.Frames(1);
    const glm::vec3 at = worker.transform().position() + glm::vec3(0, 0.5f, 0);
    for (BoxCollider* box : solids) {
      if (box->registered() && My::IsInsideBounds(at, *box)) {
        ADD_FAILURE() << "frame " << i << ": the worker stands inside '" << box->gameObject().name << "'";
        return false;
      }
    }
    if (Flat(worker.transform().position(), spot) < 0.6f) return true;
  }
  return false;
}

TEST(WorkersWalking, ANewWorkerWalksFromTheSpawnPointToItsBedThroughTheEntrance) {
  WorkersHouse house;
  BedComponent& bed = house.Bed(0, 0);
  house.Buy(bed, EnviromentLevelType::Soft);
  WorkerComponent& worker = house.Worker(0);
  auto* spawn = house.run.engine().scene().FindObjectOfType<WorkersSpawnPointComponent>(true);
  ASSERT_NE(spawn, nullptr);
  EXPECT_LT(Flat(worker.transform().position(), spawn->transform().position()), 0.01f) << "appears at the spawn point";
  ASSERT_FALSE(spawn->marker->activeSelf()) << "the marker is hidden in play";

  const glm::vec3 spot = bed.workersSpawnPoints.at(0)->position();
  const std::vector<BoxCollider*> solids = HouseSolids(house.game());
  ASSERT_FALSE(solids.empty()) << "the house has walls to walk round";
  EXPECT_TRUE(WalkWatched(house, worker, spot, 60 * 20, solids))
      << "reaches its bed spot; it stands at " << glm::to_string(worker.transform().position());
}

TEST(WorkersWalking, ADoorwayOpenedMidWalkIsUsed) {
  WorkersHouse house;
  BedComponent& bed = house.Bed(1, 0);  // the second room lies behind a closed doorway at level 1
  house.Buy(bed, EnviromentLevelType::Soft);
  WorkerComponent& worker = house.Worker(0);
  const glm::vec3 spot = bed.workersSpawnPoints.at(0)->position();
  const std::vector<BoxCollider*> solids = HouseSolids(house.game());
  EXPECT_FALSE(WalkWatched(house, worker, spot, 60 * 12, solids)) << "the closed doorway keeps it out";

  HouseWallComponent* door = nullptr;
  for (HouseWallComponent* wall : house.game().house->gameObject().GetComponentsInChildren<HouseWallComponent>(true))
    if (wall->gameObject().name == "Door_1_2") door = wall;
  ASSERT_NE(door, nullptr);
  door->Set(house.player().house->level, true);
  EXPECT_TRUE(WalkWatched(house, worker, spot, 60 * 40, HouseSolids(house.game())))
      << "walks on through the doorway; it stands at " << glm::to_string(worker.transform().position()) << " for " << glm::to_string(spot) << " path " << static_cast<int>(worker.agent->pathStatus());
}

}  // namespace
}  // namespace workers_test
