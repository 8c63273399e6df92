// StorageSystem's rebuild of a saved pile, StopRequest and SaveStatus::HoldSaves: a large pile
// loads whole with its items lying still (colliders off, each in its slot), and a stop request
// during the load cuts it short and keeps every save of the run off the stored record.
#include <string>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/StopRequest.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveStatus.h"
#include "player/DroppedResourceComponent.h"
#include "player/StorageComponent.h"
#include "support/GameRun.h"
#include "support/Matchers.h"

namespace player_test {
namespace {

constexpr size_t kPile = 2000;

// Saves a pile of kPile items, wood and stone by turns, and returns the stored text.
std::string SavePile(test_support::GameRun& run) {
  PlayerData& player = run.player();
  player.storage.clear();
  for (size_t i = 0; i < kPile; ++i) player.storage.push_back(i % 2 ? ResourceType::stone : ResourceType::wood);
  run.bootstrap().SaveGame();
  return run.engine().System<PlayerPrefs>().GetString(Tarvel::PlayerDataInstaller::saveKey);
}

TEST(StoragePileLoad, EveryItemComesBackInItsSlotWithItsColliderOff) {
  test_support::GameRun run;
  SavePile(run);
  run.engine().LoadSceneNow(0);
  run.Frames(2);

  StorageComponent& storage = *run.game().storage;
  ASSERT_EQ(storage.reses.size(), kPile);
  for (size_t i = 0; i < kPile; i += 97) {
    DroppedResourceComponent& item = *storage.reses[i];
    EXPECT_EQ(item.type, i % 2 ? ResourceType::stone : ResourceType::wood) << i;
    EXPECT_THAT(item.transform().position(), VecNear(storage.SlotPosition(static_cast<int32_t>(i)), 1e-3f)) << i;
    ASSERT_TRUE(item.collider) << "the dropped templates carry a collider";
    EXPECT_FALSE(item.collider->enabled()) << i << ": a pile item is taken by standing at the pile, not by touch";
  }
  EXPECT_FALSE(run.engine().System<Tarvel::SaveStatus>().savesHeld());
}

TEST(StoragePileLoad, AStopDuringTheLoadEndsItWithoutSavingOverTheStoredRecord) {
  test_support::GameRun run;
  const std::string stored = SavePile(run);

  StopRequest::Raise();
  run.engine().LoadSceneNow(0);
  run.Frames(2);
  StopRequest::Clear();

  EXPECT_LT(run.game().storage->reses.size(), kPile) << "the restore stopped early";
  EXPECT_TRUE(run.engine().System<Tarvel::SaveStatus>().savesHeld());
  run.player().reses[ResourceType::wood] = 99;  // whatever happens next, none of it is stored
  run.bootstrap().SaveGame();
  run.engine().Quit();  // the quit save of the program
  EXPECT_EQ(run.engine().System<PlayerPrefs>().GetString(Tarvel::PlayerDataInstaller::saveKey), stored);
}

}  // namespace
}  // namespace player_test
