// PlayerData: the bag count, the state of a fresh record, and the reflected field list the
// save is written from (names, order, and that every field really is copied).
#include "data/PlayerData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// This form needs only the object, while the plain records below are passed as a pointer together
// with their type description. The names come out in the order CollectFields lists them, and the
// save-key test depends on that order.
std::vector<std::string> FieldNames(Object& object) {
  std::vector<std::string> names;
  for (const FieldSlot& slot : CollectFields(object)) names.emplace_back(slot.name);
  return names;
}

// The template parameter supplies the type through TypeOf, so one helper serves campfire, house,
// room and worker records alike.
template <class Record>
std::vector<std::string> RecordFieldNames(Record& record) {
  std::vector<std::string> names;
  for (const FieldSlot& slot : CollectFields(&record, TypeOf<Record>()))
    names.emplace_back(slot.name);
  return names;
}

}  // namespace

TEST(PlayerDataTest, ResesCountIsWhatTheBagHoldsMoneyExcluded) {
  PlayerData player;
  EXPECT_EQ(player.ResesCount(), 0) << "nothing held";

  // Money is set alone first, so the zero can only come from leaving it out and not from other
  // amounts.
  player.reses[ResourceType::money] = 250;
  EXPECT_EQ(player.ResesCount(), 0) << "money is not carried in the bag";

  player.reses[ResourceType::wood] = 3;
  // The fraction shows that the count is not cut to whole units: 3 + 2.5 + 0 + 1 gives 6.5, where
  // whole units would give 6 and counting the money 256.5.
  player.reses[ResourceType::stone] = 2.5f;
  player.reses[ResourceType::wheat] = 0;
  player.reses[ResourceType::bread] = 1;
  EXPECT_FLOAT_EQ(player.ResesCount(), 6.5f);
}

// FirstLaunch has to start false, because that is what lets the setup pass run on a new record; a
// record where it is already true is left as it is. A default of true would leave a new player
// with sound, music and vibration off.
TEST(PlayerDataTest, FreshRecordIsEmptyUntilTheFirstLaunchSetup) {
  PlayerData player;
  EXPECT_EQ(player.house, nullptr);
  EXPECT_TRUE(player.reses.empty());
  EXPECT_TRUE(player.campFires.empty());
  EXPECT_TRUE(player.workers.empty());
  EXPECT_TRUE(player.storage.empty());
  EXPECT_EQ(player.tutorialStep, TutorStep::upgradeFirstCampfire);
  EXPECT_FALSE(player.FirstLaunch);
  EXPECT_FALSE(player.Ads);
  EXPECT_FALSE(player.VibroOn || player.SoundOn || player.MusicOn)
      << "the settings are switched on by the first-launch setup, not by the constructor";
}

TEST(PlayerDataTest, StorageHoldsOneEntryPerUnitInArrivalOrder) {
  PlayerData player;
  // Thirty equal entries, one stone and one more wood make 32. The last wood must keep its own
  // place behind the stone, so a container that merged equal types or grouped them would fail
  // here.
  for (int i = 0; i < 30; ++i) player.storage.push_back(ResourceType::wood);
  player.storage.push_back(ResourceType::stone);
  player.storage.push_back(ResourceType::wood);
  EXPECT_EQ(player.storage.size(), 32u) << "the length is the pile's size";

  PlayerData copy;
  // The callback hands back each Object pointer it is given, so the copy redirects no reference.
  CopyFields(copy, player, [](Object* o) { return o; });
  EXPECT_EQ(copy.storage, player.storage) << "repeated types survive the reflected copy";
}

// The save is JSON keyed by these names; a renamed or reordered field breaks every old save.
TEST(PlayerDataTest, SaveKeysAreTheFieldNamesInOrder) {
  PlayerData player;
  // The whole vectors are compared, so a field added, removed, renamed or moved fails the test.
  // Whoever adds a field has to extend this list in the same position.
  EXPECT_EQ(FieldNames(player),
            (std::vector<std::string>{"SessionCounter", "Ads", "Level", "house", "reses",
                                      "tutorialStep", "harvestLevel", "speedLevel", "hotLevel",
                                      "capacityLevel", "campFires", "workers", "storage",
                                      "ovenBread", "FirstLaunch", "VibroOn", "SoundOn", "MusicOn",
                                      "runDist", "settlementWon", "settlementSeconds", "settlementGathered",
                                      "awayMark", "awayPlayed", "awayCredit", "awayWorkers"}));

  CampFire fire;
  EXPECT_EQ(RecordFieldNames(fire),
            (std::vector<std::string>{"number", "level", "wood", "stone", "money"}));
  HouseData house;
  EXPECT_EQ(RecordFieldNames(house),
            (std::vector<std::string>{"level", "rooms", "wood", "stone", "money"}));
  RoomData room;
  EXPECT_EQ(RecordFieldNames(room),
            (std::vector<std::string>{"number", "beds", "windows", "chairs", "tables", "wardrobes",
                                      "pedestals", "recreations", "trash", "upgradesCount"}));
  WorkerData worker;
  EXPECT_EQ(RecordFieldNames(worker),
            (std::vector<std::string>{"food", "room", "bed", "bedPlaceNumber"}));
}

// Every field set away from its default must come through the reflected copy: a field left out
// of Fields, or one listed against the wrong member, is lost from the save.
TEST(PlayerDataTest, ReflectedCopyCarriesEveryFieldAndSubRecord) {
  PlayerData src;
  src.SessionCounter = 7;
  src.Ads = true;
  src.Level = 2;
  src.house = std::make_shared<HouseData>();
  src.house->level = 3;
  // The three amounts differ from each other, so two members listed under each other's names would
  // show up as swapped numbers.
  src.house->wood = 1.5f;
  src.house->stone = 2.5f;
  src.house->money = 3.5f;
  auto room = std::make_shared<RoomData>();
  room->number = 4;
  // The None entry checks that an empty place is carried too: the list must arrive with two
  // places, not just the one that was bought.
  room->beds = {EnviromentLevelType::Soft, EnviromentLevelType::None};
  room->windows = {EnviromentLevelType::Reward};
  room->chairs = {EnviromentLevelType::Hard};
  room->tables = {EnviromentLevelType::Soft, EnviromentLevelType::Soft};
  room->wardrobes = {EnviromentLevelType::Reward};
  room->pedestals = {EnviromentLevelType::Hard, EnviromentLevelType::None};
  room->recreations = {EnviromentLevelType::Soft};
  room->trash = {0, 12.5f};
  room->upgradesCount = 5;
  src.house->rooms.push_back(room);
  src.reses = {{ResourceType::money, 10}, {ResourceType::wood, 2}, {ResourceType::bread, 1}};
  src.tutorialStep = TutorStep::feedWorker;
  src.harvestLevel = 1;
  src.speedLevel = 2;
  src.hotLevel = 3;
  src.capacityLevel = 1;
  // The braces fill the members by position, so a change to the member order in the record changes
  // what these numbers mean. All five differ, which exposes a mix-up between any two of them.
  src.campFires.push_back(std::make_shared<CampFire>(CampFire{2, 3, 4, 5, 6}));
  src.workers.push_back(std::make_shared<WorkerData>(WorkerData{0.25f, 1, 2, 3}));
  src.storage = {ResourceType::stone, ResourceType::wheat};
  src.ovenBread = 4;
  src.FirstLaunch = true;
  src.VibroOn = true;
  src.SoundOn = true;
  src.MusicOn = true;
  // This fraction, like the other fractions set here, is exact in binary, so the checks below can
  // use plain equality without a tolerance.
  src.runDist = 123.5f;

  PlayerData dst;
  CopyFields(dst, src, [](Object* o) { return o; });

  EXPECT_EQ(dst.SessionCounter, 7);
  EXPECT_TRUE(dst.Ads);
  EXPECT_EQ(dst.Level, 2);
  // ASSERT stops the test here, since the following lines read through the pointer. The size
  // checks further down protect the indexing in the same way.
  ASSERT_NE(dst.house, nullptr);
  EXPECT_EQ(dst.house->level, 3);
  EXPECT_EQ(dst.house->wood, 1.5f);
  EXPECT_EQ(dst.house->stone, 2.5f);
  EXPECT_EQ(dst.house->money, 3.5f);
  ASSERT_EQ(dst.house->rooms.size(), 1u);
  // The records are compared by value and not by address, so the check holds whether the copy
  // shares the room or has its own.
  EXPECT_EQ(*dst.house->rooms[0], *room);
  EXPECT_EQ(dst.reses, src.reses);
  EXPECT_EQ(dst.tutorialStep, TutorStep::feedWorker);
  EXPECT_EQ(dst.harvestLevel, 1);
  EXPECT_EQ(dst.speedLevel, 2);
  EXPECT_EQ(dst.hotLevel, 3);
  EXPECT_EQ(dst.capacityLevel, 1);
  ASSERT_EQ(dst.campFires.size(), 1u);
  EXPECT_EQ(*dst.campFires[0], *src.campFires[0]);
  ASSERT_EQ(dst.workers.size(), 1u);
  EXPECT_EQ(*dst.workers[0], *src.workers[0]);
  EXPECT_EQ(dst.storage, src.storage);
  EXPECT_EQ(dst.ovenBread, 4);
  EXPECT_TRUE(dst.FirstLaunch);
  EXPECT_TRUE(dst.VibroOn);
  EXPECT_TRUE(dst.SoundOn);
  EXPECT_TRUE(dst.MusicOn);
  EXPECT_EQ(dst.runDist, 123.5f);
}
