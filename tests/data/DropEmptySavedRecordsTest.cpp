// DropEmptySavedRecords: the empty entries of the saved worker and campfire lists go, with a
// warning per list; the records around them stay in their order.
#include "data/DropEmptySavedRecords.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/CampFire.h"
#include "data/PlayerData.h"
#include "data/WorkerData.h"
#include "engine/Log.h"

namespace data_test {
namespace {

TEST(DropEmptySavedRecords, DropsTheEmptyEntriesOfEachList) {
  PlayerData player;
  auto first = std::make_shared<CampFire>(CampFire{1, 2});
  auto second = std::make_shared<CampFire>(CampFire{3, 1});
  auto worker = std::make_shared<WorkerData>();
  player.campFires = {nullptr, first, nullptr, second};
  player.workers = {worker, nullptr};
  LogCapture log;
  DropEmptySavedRecords(player);

  EXPECT_EQ(player.campFires, (std::vector<std::shared_ptr<CampFire>>{first, second}));
  EXPECT_EQ(player.workers, (std::vector<std::shared_ptr<WorkerData>>{worker}));
  EXPECT_TRUE(log.Contains("PlayerData.campFires: dropped 2 empty saved record(s)", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("PlayerData.workers: dropped 1 empty saved record(s)", LogLevel::Warning));
}

TEST(DropEmptySavedRecords, SaysNothingAboutCompleteLists) {
  PlayerData player;
  player.campFires = {std::make_shared<CampFire>(CampFire{1, 0})};
  LogCapture log;
  DropEmptySavedRecords(player);
  EXPECT_EQ(player.campFires.size(), 1u);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace data_test
