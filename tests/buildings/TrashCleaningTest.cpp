// CleanerComponent, TrashComponent, HouseDirtComponent and HouseRoomComponent.ClearCheck: the
// strike on heaps of 3 and 1 points with its two wood, the cool-down, walking suspending the
// strikes, heaps of a closed room out of reach, decals shrinking away once the room is clean,
// and hit points and the cleared state kept across a restart.
#include "HouseTestScene.h"

#include "engine/graphics/Animator.h"

namespace buildings_test {
namespace {

class TrashCleaning : public HouseScene {
 protected:
  HouseRoomComponent* room = nullptr;
  TrashComponent* big = nullptr;
  TrashComponent* small = nullptr;
  HouseDirtComponent* dirt = nullptr;
  CleanerComponent* cleaner = nullptr;

  // A room opening at `need` with heaps of 3 and 1 points either side of the player's spot.
  void Build(int need, std::shared_ptr<HouseData> saved = nullptr) {
    room = &Room(need, {0, 1, 0}, {8, 2, 8}, {3, 1});
    big = &Heap({-0.4f, 0, 0});
    small = &Heap({0.4f, 0, 0});
    dirt = &Dirt({2, 0, 2});
    LayOutAndBind(std::move(saved));
    if (player.house->level == 0) {
      player.house->level = 1;
      house->Upgrade(true, false);
    }
    Player({0, 0, -20});
    auto& animator = character->gameObject().AddComponent<Animator>();
    cleaner = &character->gameObject().AddComponent<CleanerComponent>();
    cleaner->cd = 0.5f;
    cleaner->PreStart(*character->toucher, game, player, &animator);
    Frames(1);
  }
  void StandBetween() {
    character->transform().SetPosition({0, 0, 0});
    Frames(2);
  }
  // Frames with the player's owner passing the stick's state on, as PlayerComponent does.
  void Play(double seconds, bool move = false) {
    const double end = engine.time().time() + seconds - 1e-9;
    while (engine.time().time() < end) {
      engine.Tick(kDt);
      cleaner->Upd(move);
    }
  }
  float Hp(size_t heap) { return Record(0).trash.at(heap); }
  size_t WoodItems() {
    size_t n = 0;
    for (const auto& [t, item] : game.dictTransDropped)
      if (item && item->type == ResourceType::wood) ++n;
    return n;
  }
};

TEST_F(TrashCleaning, OneStrikeHitsBothHeapsTheSmallBurstsWithTwoWoodAndTwoMoreCleanTheRoom) {
  Build(1);
  StandBetween();
  ASSERT_EQ(cleaner->trash.size(), 2u);
  const uint32_t hits = big->effect->playCount(), bursts = small->destroyEffect->playCount();
  cleaner->Upd(false);
  EXPECT_EQ(Hp(0), 2.0f);
  EXPECT_EQ(Hp(1), 0.0f);
  EXPECT_FALSE(small->gameObject().activeSelf()) << "the emptied heap goes";
  EXPECT_EQ(big->effect->playCount(), hits + 1);
  EXPECT_EQ(small->destroyEffect->playCount(), bursts + 1);
  EXPECT_EQ(small->effect->playCount(), hits) << "a burst, not a hit";
  EXPECT_EQ(small->destroyEffect->transform().parent(), nullptr) << "the burst outlives the heap";
  EXPECT_EQ(WoodItems(), 2u);
  EXPECT_FALSE(room->cleared);

  cleaner->Upd(false);
  EXPECT_EQ(Hp(0), 2.0f) << "the cool-down is running";
  Play(0.5);
  EXPECT_EQ(Hp(0), 1.0f);
  Play(0.5);
  EXPECT_EQ(Hp(0), 0.0f);
  EXPECT_TRUE(room->cleared);
  EXPECT_TRUE(dirt->hidden);
  Play(2.05);
  EXPECT_FALSE(dirt->gameObject().activeSelf()) << "the decals shrink away within 2 s";
  EXPECT_EQ(WoodItems(), 4u);
}

TEST_F(TrashCleaning, WalkingSuspendsTheStrikesAndStoppingResumesThemAtOnce) {
  Build(1);
  StandBetween();
  Play(2.0, /*move=*/true);
  EXPECT_EQ(Hp(0), 3.0f);
  EXPECT_EQ(Hp(1), 1.0f);
  cleaner->Upd(false);
  EXPECT_EQ(Hp(0), 2.0f) << "the first frame standing still strikes";
}

TEST_F(TrashCleaning, HeapsOfARoomNotYetOpenAreOutOfReach) {
  Build(2);
  EXPECT_FALSE(room->opened);
  StandBetween();
  EXPECT_TRUE(cleaner->trash.empty());
  Play(1.0);
  EXPECT_EQ(Hp(0), 3.0f);
}

TEST_F(TrashCleaning, ARestartKeepsTheHitPointsHidesCleanedHeapsAndRestoresTheCleanRoom) {
  auto saved = std::make_shared<HouseData>();
  saved->level = 1;
  auto record = std::make_shared<RoomData>();
  record->trash = {1, 0};
  saved->rooms.push_back(record);
  Build(1, saved);
  EXPECT_EQ(big->health, 1.0f);
  EXPECT_TRUE(big->gameObject().activeSelf());
  EXPECT_FALSE(small->gameObject().activeSelf()) << "cleaned before the restart";
  EXPECT_FALSE(room->cleared);

  record->trash = {0, 0};
  room->ClearCheck();
  ASSERT_TRUE(room->cleared);
  // A further restart of the clean room.
  HouseRoomComponent fresh;
  EXPECT_FALSE(fresh.cleared);
  room->cleared = false;
  room->PreStart();
  EXPECT_TRUE(room->cleared) << "recomputed from the saved points";
  EXPECT_FALSE(big->gameObject().activeSelf());
}

}  // namespace
}  // namespace buildings_test
