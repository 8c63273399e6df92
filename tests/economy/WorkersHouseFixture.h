// A Level_1 run whose house is open to `houseLevel`, with its rooms clean, reached by saving
// that record and restarting the scene; beds are bought through the purchase system with
// money given, so that tests about workers start where the workers begin.
#pragma once

#include <gtest/gtest.h>

#include "buildings/BedComponent.h"
#include "buildings/BedsUpgradeSystem.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "data/GameData.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "data/RoomData.h"
#include "economy/WorkerComponent.h"
#include "economy/WorkersSystem.h"
#include "engine/physics/Collider.h"
#include "framework/Bootstrap.h"
#include "player/DroppedResourceComponent.h"
#include "support/GameRun.h"

namespace workers_test {

class WorkersHouse {
 public:
  explicit WorkersHouse(int houseLevel = 1, uint32_t seed = 0) : run(seed) {
    PlayerData& player = run.player();
    player.house->level = houseLevel;
    for (auto& room : player.house->rooms)
      if (room) std::fill(room->trash.begin(), room->trash.end(), 0.0f);
    Restart();
  }

  void Restart() {
    run.bootstrap().GameRestart(0);
    run.Frames(3);
  }

  GameData& game() { return run.game(); }
  PlayerData& player() { return run.player(); }
  WorkersSystem& system() { return *run.engine().scene().FindObjectOfType<WorkersSystem>(); }
  BedComponent& Bed(int room, int bed) { return *game().house->rooms.at(room)->beds.at(bed); }

  // Buys `bed` at `grade` with money given for it.
  void Buy(BedComponent& bed, EnviromentLevelType grade) {
    auto* beds = run.engine().scene().FindObjectOfType<BedsUpgradeSystem>();
    ASSERT_NE(beds, nullptr);
    run.player().reses[ResourceType::money] += 100000.0f;
    beds->Show(bed);
    beds->UpgradeValue(grade);
    ASSERT_EQ(bed.upgrade, grade) << "the bed was bought";
  }

  WorkerComponent& Worker(size_t i) { return *game().workers.at(i); }

  test_support::GameRun run;
};

}  // namespace workers_test

namespace workers_test {

// The house's blocking boxes now: every registered solid box collider below the house.
inline std::vector<BoxCollider*> HouseSolids(GameData& game) {
  std::vector<BoxCollider*> out;
  for (BoxCollider* box : game.house->gameObject().GetComponentsInChildren<BoxCollider>(true))
    if (box->registered() && !box->isTrigger && !box->isMovingBody()) out.push_back(box);
  return out;
}

// A loose item of `type` dropped at `at`; it lies (can be touched) after its 1 s fall.
inline DroppedResourceComponent& DropAt(test_support::GameRun& run, ResourceType type, glm::vec3 at) {
  DroppedResourceComponent& item = run.engine().Instantiate(*run.game().dictTypeDropped.at(type));
  item.FlyToGround(at, run.game(), 0.0f);
  return item;
}

}  // namespace workers_test
