// The storage pile: its rebuild from the saved list, the grid it fills, and its emptying into
// the bag one item every 0.1 s, newest first, while the player stands at it.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "GatheringTestScene.h"
#include "engine/Log.h"
#include "player/StorageSystem.h"
#include "support/Matchers.h"

namespace gathering_test {
namespace {

using Pile = std::vector<ResourceType>;
constexpr ResourceType kWood = ResourceType::wood;
constexpr ResourceType kStone = ResourceType::stone;

// SetUp builds the templates, the player and the pile but leaves the system uninitialised. A test
// calls Start with its saved list, then moves the player and advances time with Play.
class StorageTest : public GatheringScene {
 protected:
  void SetUp() override {
    GatheringScene::SetUp();
    // Only wood and stone get a template, which is what lets a later test use bread as a type that
    // cannot be rebuilt.
    MakeItemTemplate(kWood, 1);
    MakeItemTemplate(kStone, 2);
    // 20 units away is out of the pile's reach, so nothing is taken until StepToStorage.
    MakePlayer({20.0f, 0.0f, 0.0f});
    storage = &MakeStorage({0.0f, 0.0f, 0.0f});
    // The point is turned so that an item inheriting its parent's rotation would show up in the
    // rebuild test.
    storage->point->SetRotation(EulerDegrees(0.0f, 30.0f, 0.0f));
    system = &engine.scene().CreateObject("StorageSystem").AddComponent<StorageSystem>();
  }
  // The list must be in the record before Init, because the rebuild reads it there.
  void Start(Pile saved) {
    player.storage = std::move(saved);
    Init(*system);
  }
  // The system has no driver in this scene, so its OnUpdate is called by hand after each engine
  // frame of 1/60 s.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.Tick(1.0f / 60.0f);
      system->OnUpdate();
    }
  }
  void StepToStorage() { game.Player->transform().SetPosition({0.0f, 0.0f, 0.0f}); }

  StorageComponent* storage = nullptr;
  StorageSystem* system = nullptr;
};

TEST_F(StorageTest, TheSavedListIsRebuiltSlotBySlotAsUnlistedChildrenOfThePoint) {
  Start({kWood, kStone, kWood});
  ASSERT_EQ(storage->reses.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    DroppedResourceComponent& item = *storage->reses[i];
    EXPECT_EQ(item.type, player.storage[i]);
    EXPECT_EQ(item.transform().parent(), storage->point.get());
    EXPECT_THAT(item.transform().position(), VecNear(storage->SlotPosition(static_cast<int32_t>(i))));
    EXPECT_NEAR(glm::angle(item.transform().rotation()), 0.0f, 1e-4f) << "no rotation, whatever the point's";
    EXPECT_EQ(game.dictTransDropped.Find(&item.transform()), nullptr);
  }
  EXPECT_EQ(player.storage, (Pile{kWood, kStone, kWood})) << "rebuilding changes nothing saved";
}

TEST_F(StorageTest, APileOfTwentyFillsEighteenSlotsThenStartsALayerHigher) {
  Start(Pile(20, kStone));
  ASSERT_EQ(storage->reses.size(), 20u);
  const float ground = storage->point->position().y;
  int low = 0, high = 0;
  for (auto& item : storage->reses) {
    float y = item->transform().position().y - ground;
    if (std::abs(y) < 1e-5f) ++low;
    else if (std::abs(y - 0.3f) < 1e-5f) ++high;
  }
  EXPECT_EQ(low, 18);
  EXPECT_EQ(high, 2);
  // Slot 5 lies 1.5 along x and slot 6 is back at x = 0, one step of 0.3 along z: rows of six, so
  // three rows make the 18 slots of a layer. The offsets are along world axes although the point
  // is turned by 30 degrees.
  EXPECT_THAT(storage->reses[5]->transform().position(),
              VecNear(storage->point->position() + glm::vec3(1.5f, 0.0f, 0.0f)));
  EXPECT_THAT(storage->reses[6]->transform().position(),
              VecNear(storage->point->position() + glm::vec3(0.0f, 0.0f, 0.3f)));
}

TEST_F(StorageTest, StandingAtThePileTakesTheNewestItemAndTheFirstEntryOfItsType) {
  Start({kWood, kStone, kWood});
  DroppedResourceComponent* newest = storage->reses[2].get();
  StepToStorage();
  Play(1);
  EXPECT_TRUE(system->touched);
  EXPECT_TRUE(newest->catched);
  // The object taken is the last one, a wood, but the saved entry erased is the first wood, at
  // index 0. The saved order may therefore differ from the order of the objects, while the count
  // of each type still agrees.
  EXPECT_EQ(player.storage, (Pile{kStone, kWood}));
  EXPECT_EQ(storage->reses.size(), 2u);
  // The bag is credited when the item is taken, not when its flight ends.
  EXPECT_FLOAT_EQ(player.reses[kWood], 1.0f);
  EXPECT_EQ(newest->transform().parent(), nullptr) << "it flies to the player";
}

TEST_F(StorageTest, OneItemLeavesEveryTenthOfASecondUntilThePileIsEmpty) {
  Start({kWood, kStone, kWood});
  StepToStorage();
  Play(1);
  // The first item went in the first frame. Four more frames are 0.067 s, too early for the next;
  // eight are 0.133 s, enough for the second; fifteen are 0.25 s, enough for the third.
  Play(4);
  EXPECT_EQ(player.storage.size(), 2u) << "not before 0.1 s";
  Play(4);
  EXPECT_EQ(player.storage.size(), 1u);
  Play(7);
  EXPECT_TRUE(player.storage.empty());
  EXPECT_TRUE(storage->reses.empty());
  EXPECT_FLOAT_EQ(player.reses[kWood], 2.0f);
  EXPECT_FLOAT_EQ(player.reses[kStone], 1.0f);
  Play(60);  // the taken items arrive and are gone
  EXPECT_TRUE(storage->point->children().empty());
}

TEST_F(StorageTest, AFullBagOrSteppingAwayStopsTheFlow) {
  Start({kWood, kWood, kWood, kWood});
  player.reses[kStone] = 8;
  StepToStorage();
  // Half a second would be time enough for all four items, so it is the bag that stops the flow
  // and not the interval.
  Play(30);
  EXPECT_FLOAT_EQ(player.reses[kWood], 2.0f) << "8 + 2 fills a bag of 10";
  EXPECT_EQ(player.storage.size(), 2u);
  player.capacityLevel = 1;  // 15
  // Level 1 makes room for five more, yet only one item leaves in these seven frames, because the
  // interval still paces the flow.
  Play(7);
  EXPECT_EQ(player.storage.size(), 1u);
  // An item is left and the bag has room, so only the distance can stop the flow now.
  game.Player->transform().SetPosition({20.0f, 0.0f, 0.0f});
  Play(30);
  EXPECT_FALSE(system->touched);
  EXPECT_EQ(player.storage.size(), 1u);
}

TEST_F(StorageTest, AnItemAWorkerDeliversCanBeTakenLikeARebuiltOne) {
  Start({kStone});
  DroppedResourceComponent& delivered =
      engine.Instantiate(*game.dictTypeDropped.at(kWood)).FlyToStorage({5.0f, 1.0f, 0.0f}, *storage, game);
  // Just over one second lets the flight end. The saved entry is expected only after landing, and
  // slot 1 is the next free one behind the rebuilt stone.
  Play(61);
  ASSERT_EQ(player.storage, (Pile{kStone, kWood}));
  EXPECT_THAT(delivered.transform().position(), VecNear(storage->SlotPosition(1)));
  StepToStorage();
  Play(1);
  EXPECT_TRUE(delivered.catched);
  EXPECT_EQ(game.dictTransDropped.Find(&delivered.transform()), nullptr);
  EXPECT_EQ(player.storage, (Pile{kStone}));
}

TEST_F(StorageTest, ASavedTypeWithoutATemplateIsReportedKeptAndSkipped) {
  LogCapture log;
  // Bread sits between two woods, so the pile holds two objects for three saved entries and an
  // index into one list does not fit the other. Matching by type still removes the right entries.
  Start({kWood, ResourceType::bread, kWood});
  EXPECT_TRUE(log.Contains("holds bread but GameConfig.droppedResources has no template", LogLevel::Error));
  EXPECT_EQ(storage->reses.size(), 2u);
  StepToStorage();
  Play(30);
  EXPECT_EQ(player.storage, (Pile{ResourceType::bread})) << "nothing saved is lost";
  EXPECT_FLOAT_EQ(player.reses[kWood], 2.0f);
}

TEST_F(StorageTest, ALevelWithoutAStorageIsReportedAndNothingHappens) {
  game.storage.reset();
  LogCapture log;
  Start({kWood});
  EXPECT_TRUE(log.Contains("the level has no StorageComponent", LogLevel::Error));
  StepToStorage();
  Play(10);
  EXPECT_EQ(player.storage.size(), 1u);
}

}  // namespace
}  // namespace gathering_test
