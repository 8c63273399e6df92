// SanitizeLoadedRecord and LevelRecordLimits: a stored record with values the game cannot use,
// loaded through the real path (the store, the decoder, the shipped scene and level), keeps its
// sound values and has each impossible one replaced by the nearest sound one, with a warning.
#include "data/PlayerData.h"
#include "data/SanitizeLoadedRecord.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/RecordLimits.h"
#include "engine/Log.h"
#include "engine/content/JsonValue.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/Base64.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerDataInstaller.h"
#include "support/GameRun.h"
#include "support/PrintCase.h"

namespace data_test {
namespace {

using nlohmann::json;

struct TamperedValue {
  const char* pointer;  // the field, as the warning names it
  json stored;          // what the tampered record holds there
  json used;            // what the game runs with
  const char* warning;  // the warning's part after "Saved record: "
};

// Every case tampers with a field of its own, so that one record can carry them all.
const std::vector<TamperedValue>& Cases() {
  static const std::vector<TamperedValue> cases = {
      {"/speedLevel", -1, 0, "/speedLevel is -1, which the game cannot use; it uses 0 instead"},
      {"/capacityLevel", 1000000, 3, "/capacityLevel is 1000000, which the game cannot use; it uses 3 instead"},
      {"/hotLevel", INT32_MIN, 0, "/hotLevel is -2147483648, which the game cannot use; it uses 0 instead"},
      {"/harvestLevel", 4, 3, "/harvestLevel is 4, which the game cannot use; it uses 3 instead"},
      {"/Level", -3, 0, "/Level is -3, which the game cannot use; it uses 0 instead"},
      {"/tutorialStep", 99, "end", "/tutorialStep is 99, which the game cannot use; it uses end instead"},
      {"/reses/wood", "nan", 0.0, "/reses/wood is nan, which the game cannot use; it uses 0 instead"},
      {"/reses/money", "-inf", 0.0, "/reses/money is -inf, which the game cannot use; it uses 0 instead"},
      {"/reses/stone", -5.5, 0.0, "/reses/stone is -5.5, which the game cannot use; it uses 0 instead"},
      {"/reses/bread", "inf", 16777216.0, "/reses/bread is inf, which the game cannot use; it uses 16777216 instead"},
      {"/ovenBread", -2, 0, "/ovenBread is -2, which the game cannot use; it uses 0 instead"},
      {"/runDist", "nan", 0.0, "/runDist is nan, which the game cannot use; it uses 0 instead"},
      {"/campFires/1/level", 77, 4, "/campFires/1/level is 77, which the game cannot use; it uses 4 instead"},
      {"/campFires/2/stone", -8, 0, "/campFires/2/stone is -8, which the game cannot use; it uses 0 instead"},
      {"/house/level", 9, 4, "/house/level is 9, which the game cannot use; it uses 4 instead"},
      {"/house/money", "nan", 0.0, "/house/money is nan, which the game cannot use; it uses 0 instead"},
      {"/house/rooms/0/beds/1", 7, "Hard", "/house/rooms/0/beds/1 is 7, which the game cannot use; it uses Hard instead"},
      {"/house/rooms/1/trash/2", 100.0, 8.0, "/house/rooms/1/trash/2 is 100, which the game cannot use; it uses 8 instead"},
      {"/house/rooms/2/upgradesCount", -4, 0,
       "/house/rooms/2/upgradesCount is -4, which the game cannot use; it uses 0 instead"},
      {"/workers/0/bedPlaceNumber", 5, 1, "/workers/0/bedPlaceNumber is 5, which the game cannot use; it uses 1 instead"},
      {"/storage", json::array({"wood", 9, "stone", -1}), json::array({"wood", "stone"}),
       "/storage/1 is 9, which the game cannot use; it uses nothing: the entry is left out (2 such entries in all)"},
  };
  return cases;
}

std::string StoredText(const json& record) {
  const std::vector<uint8_t> bytes = json::to_cbor(record);
  return EncodeBase64(bytes);
}

// The record a first run saves, with a fed worker in the first bed and a session count to show
// that the sound values stay as they were.
json FirstRunRecord(test_support::GameRun& run) {
  run.bootstrap().SaveGame();
  json record = json::parse(run.SavedRecord());
  record["SessionCounter"] = 7;
  record["workers"] = json::array({{{"food", 0.5}, {"room", 0}, {"bed", 0}, {"bedPlaceNumber", 0}}});
  return record;
}

// Loads the scene again from `record` stored under the save key.
void LoadFrom(test_support::GameRun& run, const json& record) {
  PlayerPrefs& prefs = run.engine().System<PlayerPrefs>();
  ASSERT_TRUE(prefs.SetString(Tarvel::PlayerDataInstaller::saveKey, StoredText(record)).ok());
  run.engine().LoadSceneNow(0);
  run.Frames(2);
}

TEST(SanitizeLoadedRecord, EachImpossibleValueIsReplacedAndWarnedOfWhileTheRecordLoads) {
  test_support::GameRun run;
  json record = FirstRunRecord(run);
  for (const TamperedValue& c : Cases()) record[json::json_pointer(c.pointer)] = c.stored;

  LogCapture log;
  LoadFrom(run, record);
  const json loaded = ValueToJson(&run.player(), TypeOf<PlayerData>());
  for (const TamperedValue& c : Cases()) {
    EXPECT_EQ(loaded[json::json_pointer(c.pointer)], c.used) << c.pointer;
    EXPECT_TRUE(log.Contains(std::string("Saved record: ") + c.warning, LogLevel::Warning)) << c.warning;
  }
  EXPECT_EQ(loaded["SessionCounter"], 7) << "the record was loaded, not replaced by a first run";
  EXPECT_FALSE(log.Contains("cannot be read"));
  EXPECT_FALSE(log.Contains("the character cannot walk"));
  EXPECT_FALSE(log.Contains("Level_0"));
}

TEST(SanitizeLoadedRecord, RoomsComeBackInTheirPlacesAndAMissingOneIsFresh) {
  test_support::GameRun run;
  json record = FirstRunRecord(run);
  const json fresh = record["house"]["rooms"];
  ASSERT_EQ(fresh.size(), 3u) << "the shipped house has three rooms";
  json room2 = fresh[2];
  room2["beds"] = json::array({"Soft"});  // shorter than the room's three beds
  record["house"]["rooms"] = json::array({room2, fresh[0]});

  LogCapture log;
  LoadFrom(run, record);
  const json rooms = ValueToJson(&run.player(), TypeOf<PlayerData>())["house"]["rooms"];
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(rooms[0], fresh[0]);
  EXPECT_EQ(rooms[1], fresh[1]) << "room 1 was missing: a fresh one";
  EXPECT_EQ(rooms[2]["number"], 2);
  EXPECT_EQ(rooms[2]["beds"], json::array({"Soft", "None", "None"}));
  EXPECT_TRUE(log.Contains("Saved record: /house/rooms/1 is missing", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Saved record: /house/rooms/2/beds is a list of 1 entries for 3 places", LogLevel::Warning));
}

// Every list the record keeps has a bound: the level's own rooms their places, the rest of the
// lists one of data/RecordLimits.h. A longer list loads cut to it, with a warning, so that the
// next save is no larger than what the reader takes.
TEST(SanitizeLoadedRecord, EveryListIsCutToItsBoundAndTheNextSaveIsSmall) {
  test_support::GameRun run;
  json record = FirstRunRecord(run);
  const json fresh = record["house"]["rooms"];
  const size_t beds = fresh[0]["beds"].size();
  record["storage"] = json::array();
  for (int i = 0; i < 12000; ++i) record["storage"].push_back("wood");
  for (int n = 100; record["campFires"].size() < 70; ++n)
    record["campFires"].push_back({{"number", n}, {"level", 1}, {"wood", 0}, {"stone", 0}, {"money", 0}});
  record["house"]["rooms"][0]["beds"] = json::array();
  for (size_t i = 0; i < beds + 2; ++i) record["house"]["rooms"][0]["beds"].push_back("Soft");
  json other = fresh[0];
  other["chairs"] = json::array();
  for (int i = 0; i < 100; ++i) other["chairs"].push_back("None");
  for (int n = 3; record["house"]["rooms"].size() < 73; ++n) {
    other["number"] = n;
    record["house"]["rooms"].push_back(other);
  }

  LogCapture log;
  LoadFrom(run, record);
  const PlayerData& player = run.player();
  EXPECT_EQ(player.storage.size(), kMaxStoragePile);
  EXPECT_EQ(player.campFires.size(), kMaxCampFireRecords);
  ASSERT_EQ(player.house->rooms.size(), kMaxRoomRecords);
  EXPECT_EQ(player.house->rooms[0]->beds.size(), beds);
  EXPECT_EQ(player.house->rooms[3]->chairs.size(), kMaxRoomPlaces);
  for (const std::string& warning : std::vector<std::string>{
           "/storage is a list of 12000 units, which the game cannot use; it uses its first 10000 instead",
        "/campFires is a list of 70 campfires, which the game cannot use; it uses its first 64 instead",
        "/house/rooms is a list of 73 rooms, which the game cannot use; it uses its first 64 instead",
        "/house/rooms/0/beds is a list of " + std::to_string(beds + 2) + " places, which the game cannot use; it uses "
            "its first " + std::to_string(beds) + " instead",
        std::string("/house/rooms/3/chairs is a list of 100 places, which the game cannot use; it uses its first 64 "
                    "instead")})
    EXPECT_TRUE(log.Contains("Saved record: " + warning, LogLevel::Warning)) << warning;
  EXPECT_EQ(player.SessionCounter, 7) << "the record was loaded, not set aside";

  run.bootstrap().SaveGame();
  EXPECT_LT(run.engine().System<PlayerPrefs>().GetString(Tarvel::PlayerDataInstaller::saveKey).size(), 200000u);
}

TEST(SanitizeLoadedRecord, ASoundRecordLoadsWithoutAWarning) {
  test_support::GameRun run;
  json record = FirstRunRecord(run);
  LogCapture log;
  LoadFrom(run, record);
  EXPECT_FALSE(log.Contains("Saved record:"));
}

}  // namespace
}  // namespace data_test
