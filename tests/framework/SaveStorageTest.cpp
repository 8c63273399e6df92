// SaveExtension, PlayerDataInstaller, SaveStatus and SaveWarning: the player record round-trips
// through the store; a record of another version loads with its unknown fields logged; whatever
// an unreadable one holds is kept aside exactly as stored, under a key of its own; the installer
// saves at the moments it should, reports every failed save, refuses to start on a store it
// cannot read, and the real HUD shows while progress is not being saved.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "FrameworkScene.h"
#include "data/PlayerData.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/content/JsonValue.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/serial/Base64.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/RecordDecoder.h"
#include "framework/SaveExtension.h"
#include "framework/SaveStatus.h"
#include "framework/SaveWarning.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Tarvel::LoadOutcome;
using Tarvel::PlayerDataInstaller;
using Tarvel::SaveExtension;
using Tarvel::SaveStatus;

// Tests how a player record is saved, loaded, set aside and reported when storage misbehaves.
// FullRecord fills a record with mostly non-default values, so that a field lost on the way shows
// up when JsonOf compares two records. The SaveStorage tests call SaveExtension directly on an
// engine's preferences, while the InstallerScene tests run the real installer, with FlakyStore
// standing in for a failing store where needed. Row and Exec work on the SQLite file behind the
// store's back, to plant damaged rows and to see exactly what was left. The last test follows a
// failed save up to the label on the HUD.
std::unique_ptr<PlayerData> FullRecord() {
  auto p = std::make_unique<PlayerData>();
  p->SessionCounter = 3;
  p->Ads = true;
  p->Level = 2;
  p->house = std::make_shared<HouseData>();
  p->house->level = 2;
  p->house->wood = 4.5f;
  auto room = std::make_shared<RoomData>();
  room->number = 1;
  room->beds = {EnviromentLevelType::Soft, EnviromentLevelType::None};
  room->recreations = {EnviromentLevelType::Hard};
  room->trash = {0.0f, 2.5f};
  room->upgradesCount = 2;
  p->house->rooms.push_back(room);
  p->reses = {{ResourceType::money, 12.5f},
              {ResourceType::wood, 3},
              {ResourceType::stone, 1},
              {ResourceType::wheat, 0},
              {ResourceType::bread, 2}};
  p->tutorialStep = TutorStep::cleanRoom;
  p->harvestLevel = 1;
  p->speedLevel = 2;
  p->hotLevel = 3;
  p->capacityLevel = 1;
  auto fire = std::make_shared<CampFire>();
  fire->number = 2;
  fire->level = 3;
  fire->wood = 5;
  p->campFires.push_back(fire);
  auto worker = std::make_shared<WorkerData>();
  worker->food = 0.75f;
  worker->room = 1;
  worker->bed = 0;
  worker->bedPlaceNumber = 2;
  p->workers.push_back(worker);
  p->storage = {ResourceType::wood, ResourceType::wood, ResourceType::stone};
  p->ovenBread = 4;
  p->FirstLaunch = true;
  p->VibroOn = true;
  p->MusicOn = true;
  p->runDist = 123.25f;
  return p;
}

// Comparing as JSON follows the shared pointers, so two records with equal contents are equal even
// though their houses and workers are different objects.
nlohmann::json JsonOf(const PlayerData& p) { return ValueToJson(&p, TypeOf<PlayerData>()); }
// Builds a stored text without going through SaveExtension, so a test can store shapes and fields
// that PlayerData itself cannot hold.
std::string Encoded(const nlohmann::json& json) { return EncodeBase64(nlohmann::json::to_cbor(json)); }
std::string EncodedBytes(std::vector<uint8_t> bytes) { return EncodeBase64(bytes); }

// 2026-12-23T00:00:00Z, for every clock of these tests.
void FixTheClock(Engine& engine) {
  engine.System<DeviceClock>().SetNow([] { return std::chrono::system_clock::from_time_t(1797984000); });
}

// One row of an SQLite file as "<key> <type> <typeof(value)> <hex(value)>".
std::string Row(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  // typeof tells how SQLite really stored the value, which can differ from what the row's own type
  // column claims, and hex shows its bytes unchanged whatever they are. Two equal rows are
  // therefore equal to the byte.
  sqlite3_prepare_v2(db,
                     "SELECT key || ' ' || type || ' ' || typeof(value) || ' ' || hex(value) FROM prefs WHERE key = ?1",
                     -1, &s, nullptr);
  // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
  sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  // No such row gives an empty string. The column's text belongs to the statement, so it is copied
  // into out before the statement is finalized.
  std::string out = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

// Returns void because ASSERT_EQ leaves the function it stands in with a plain return. A failure
// here ends this helper and marks the test failed, but the caller goes on.
void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A memory store whose reads, writes or renames can be made to fail, as a locked, full or
// damaged store would; it counts the writes that reached it.
class FlakyStore final : public PreferenceStore {
 public:
  // An empty string means the operation works; other text makes it fail with that text as the
  // error, so a test can look for the same words in the log or the status.
  std::string failWrites, failReads, failRenames;
  // Counts calls to Set, those that then fail included. A count of 0 thus means that no write was
  // even tried.
  int writes = 0;

  std::optional<PreferenceValue> Get(const std::string& key) const override {
    // A failed read throws instead of returning an empty optional, which would look like a key
    // that was never stored and let the game start as a first run.
    if (!failReads.empty()) throw PreferenceStoreError(failReads);
    return inner_.Get(key);
  }
  StoreResult Set(const std::string& key, const PreferenceValue& value) override {
    ++writes;
    if (!failWrites.empty()) return {failWrites};
    return inner_.Set(key, value);
  }
  StoreResult Delete(const std::string& key) override {
    // Deleting fails together with writing, but is not counted in writes.
    return failWrites.empty() ? inner_.Delete(key) : StoreResult{failWrites};
  }
  StoreResult DeleteAll() override { return failWrites.empty() ? inner_.DeleteAll() : StoreResult{failWrites}; }
  // Renames have a switch of their own, so a test can have a store that takes writes but cannot
  // move a damaged record aside.
  StoreResult Rename(const std::string& from, const std::string& to) override {
    if (!failRenames.empty()) return {failRenames};
    return inner_.Rename(from, to);
  }
  std::vector<std::pair<std::string, PreferenceValue>> All() const override { return inner_.All(); }

 private:
  MemoryPreferenceStore inner_;
};

TEST(SaveStorage, AFullRecordRoundTripsThroughTheStore) {
  Engine engine;
  auto original = FullRecord();
  // Save and Load are not handed an engine, yet the text turns up in the PlayerPrefs of the one
  // created above, so an engine has to exist before either is called.
  EXPECT_TRUE(SaveExtension::Save(*original, "saveKey").ok());
  auto loaded = SaveExtension::Load<PlayerData>("saveKey", std::make_unique<PlayerData>());
  EXPECT_EQ(JsonOf(*loaded), JsonOf(*original));
  EXPECT_EQ(loaded->house->rooms.at(0)->beds.at(0), EnviromentLevelType::Soft);
  EXPECT_EQ(loaded->reses.at(ResourceType::bread), 2.0f);
  EXPECT_EQ(loaded->campFires.at(0)->level, 3);

  // The stored text is Base64 of CBOR of JSON keyed by field names, enumerations by name.
  std::string text = engine.System<PlayerPrefs>().GetString("saveKey");
  auto bytes = DecodeBase64(text);
  ASSERT_TRUE(bytes);
  nlohmann::json json = nlohmann::json::from_cbor(*bytes);
  EXPECT_EQ(json, JsonOf(*original));
  EXPECT_EQ(json["tutorialStep"], "cleanRoom");
  EXPECT_EQ(json["reses"]["wood"], 3.0);
  EXPECT_EQ(json["house"]["rooms"][0]["beds"][0], "Soft");

  // A save written the way earlier versions wrote it (nlohmann's own CBOR of the JSON) loads alike.
  engine.System<PlayerPrefs>().SetString("saveKey", Encoded(JsonOf(*original)));
  // No fallback record is needed here, since the key exists and is readable.
  EXPECT_EQ(JsonOf(*SaveExtension::Load<PlayerData>("saveKey", nullptr)), JsonOf(*original));
}

TEST(SaveStorage, AMissingKeyGivesTheDefaultRecord) {
  Engine engine;
  auto fallback = std::make_unique<PlayerData>();
  // The address is noted before the pointer is moved away, to show that Load hands back the very
  // object it was given and not a new default.
  PlayerData* raw = fallback.get();
  // Starts at a value other than the expected one, so the check below fails if Load leaves it
  // untouched. The other tests do the same.
  LoadOutcome outcome = LoadOutcome::Loaded;
  EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", std::move(fallback), &outcome).get(), raw);
  EXPECT_EQ(outcome, LoadOutcome::Absent);
}

TEST(SaveStorage, ARecordOfAnotherVersionLoadsWithItsUnknownFieldsIgnoredAndLogged) {
  Engine engine;
  nlohmann::json later = JsonOf(*FullRecord());
  later["pets"] = {{{"name", "Rex"}}};
  later["house"]["garden"] = 4;
  later["workers"][0]["mood"] = "happy";
  engine.System<PlayerPrefs>().SetString("saveKey", Encoded(later));
  LogCapture log;
  LoadOutcome outcome = LoadOutcome::Absent;
  auto loaded = SaveExtension::Load<PlayerData>("saveKey", nullptr, &outcome);
  EXPECT_EQ(outcome, LoadOutcome::Loaded);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(JsonOf(*loaded), JsonOf(*FullRecord())) << "every known field is read";
  EXPECT_TRUE(
      log.Contains("The stored \"saveKey\" has fields this version of the game does not know: /house/garden, "
                   "/pets, /workers/0/mood. They were ignored",
                   LogLevel::Warning));
  // A record set aside would appear as a second key, so a single entry means only "saveKey" is
  // there.
  EXPECT_EQ(engine.System<PlayerPrefs>().store().All().size(), 1u) << "nothing was set aside";
}

TEST(SaveStorage, WhateverAnUnreadableRecordHoldsIsKeptAsideAsStoredAndTheGameStartsAfresh) {
  TempFolder folder;
  struct Case {
    // Names the case in the trace of a failing check.
    const char* what;
    std::string sql;    // the stored row's type and value, as SQL
    const char* found;  // part of the logged reason
  };
  // The text goes into the SQL without escaping, which works as long as it holds no single quote.
  // Base64 has none, and neither does the plain sentence below.
  auto text = [](const std::string& t) { return "'string', '" + t + "'"; };
  std::vector<uint8_t> deep(30000, 0x81);
  // The last byte gives the innermost array its item, so the data is complete and can only be
  // refused for its depth, not for ending early.
  deep.push_back(0x00);
  const Case cases[] = {
      {"not Base64", text("this is not a save!"), "it is not Base64 text (19 characters)"},
      {"not CBOR", text(EncodedBytes({0xFF, 0xFE, 0xFD})), "at byte 0 a break (0xFF) stands outside"},
      {"the wrong shape", text(Encoded({{"reses", "lots"}})),
       "/reses: expected object of number, found string \"lots\""},
      {"invalid UTF-8",
       text(EncodedBytes({0xA1, 0x6C, 't', 'u', 't', 'o', 'r', 'i', 'a', 'l', 'S', 't', 'e', 'p', 0x62, 0xFF, 0xFE})),
       "a text of 2 bytes is not valid UTF-8"},
      {"a length beyond the data", text(EncodedBytes({0x7B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'})),
       "a text declares 9223372036854775807 bytes but only 1 follow"},
      {"nesting thirty thousand deep", text(EncodedBytes(deep)), "nested more than 64 deep"},
      {"a number", "'int', 42", "it is stored as the int 42, not as text"},
      {"a float", "'float', 2.5", "it is stored as the float 2.5, not as text"},
      {"a blob", "'string', X'00FF'", "it is stored as a blob of 2 bytes under the type 'string', not as text"},
      {"an integer under string", "'string', 7", "it is stored as the integer 7 under the type 'string'"},
      {"a type the game does not know", "'json', '{}'", "it is stored as a text of 2 bytes under the type 'json'"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a database of its own, so the fixed clock gives the same set-aside key each
    // time without a clash.
    fs::path file = folder.root() / ("case" + std::to_string(++n) + ".sqlite3");
    { SqlitePreferenceStore create(file); }
    // The store opened and closed above has created the table. The row is then inserted by SQL,
    // because several cases pair a type with a value that does not belong to it.
    Exec(file, "INSERT INTO prefs VALUES ('saveKey', " + c.sql + ")");
    const std::string stored = Row(file, "saveKey");
    LogCapture log;
    {
      // The engine and its store live only in this block, so the rows below are read from the file
      // after the game has let go of it.
      Engine engine;
      engine.System<PlayerPrefs>().UseStore(std::make_unique<SqlitePreferenceStore>(file));
      FixTheClock(engine);
      LoadOutcome outcome = LoadOutcome::Loaded;
      // The fallback comes back as a fresh record, and the outcome tells it apart from a first
      // run, which would be Absent.
      auto loaded = SaveExtension::Load<PlayerData>("saveKey", std::make_unique<PlayerData>(), &outcome);
      EXPECT_EQ(outcome, LoadOutcome::KeptAside);
      EXPECT_FALSE(loaded->FirstLaunch) << "a fresh record";
      EXPECT_TRUE(loaded->reses.empty());
    }
    EXPECT_TRUE(log.Contains("The stored \"saveKey\" cannot be read", LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.found, LogLevel::Error)) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_TRUE(log.Contains("It was kept under \"saveKey.unreadable.2026-12-23T00:00:00Z\"", LogLevel::Error));
    EXPECT_EQ(Row(file, "saveKey"), "") << "the next save starts clean";
    // "saveKey" is 7 characters long, so substr(7) leaves the type, the storage class and the hex
    // of the old row. Put after the new key, they must match the new row exactly.
    EXPECT_EQ(Row(file, "saveKey.unreadable.2026-12-23T00:00:00Z"),
              "saveKey.unreadable.2026-12-23T00:00:00Z" + stored.substr(7))
        << "nothing is lost: the type and bytes as stored";
  }
}

TEST(SaveStorage, RecordsKeptAsideInTheSameSecondEachKeepAKeyOfTheirOwn) {
  Engine engine;
  FixTheClock(engine);
  auto& prefs = engine.System<PlayerPrefs>();
  const std::string base = "saveKey.unreadable.2026-12-23T00:00:00Z";
  for (const char* damaged : {"first damage", "second damage", "third damage"}) {
    // None of these texts is Base64, as each contains a space, so each load sets its text aside.
    // The clock stands still, and the second and third would overwrite the first if the key were
    // made from the time alone.
    prefs.SetString("saveKey", damaged);
    LoadOutcome outcome = LoadOutcome::Loaded;
    SaveExtension::Load<PlayerData>("saveKey", nullptr, &outcome);
    EXPECT_EQ(outcome, LoadOutcome::KeptAside);
  }
  EXPECT_EQ(prefs.GetString(base), "first damage");
  EXPECT_EQ(prefs.GetString(base + ".2"), "second damage");
  EXPECT_EQ(prefs.GetString(base + ".3"), "third damage");
  // Setting aside moves the text rather than copying it, so nothing is left under the original
  // key.
  EXPECT_FALSE(prefs.HasKey("saveKey"));
}

// The real installer in a framework scene.
class InstallerScene : public ::testing::Test {
 protected:
  // Prepares the scene but does not build it. Tests call Build themselves, after putting a record
  // or a failing store in place, because the installer loads the record during the start.
  void SetUp() override {
    TypeRegistry::Instance().AddComponentType<PlayerDataInstaller>("PlayerDataInstaller");
    installer = &scene.root.AddComponent<PlayerDataInstaller>();
    scene.AddState(Tarvel::GameStateID::Game, "Game");
    scene.stateInstaller.firstGameState = Tarvel::GameStateID::Game;
  }
  std::string Stored() { return scene.engine.System<PlayerPrefs>().GetString("saveKey"); }
  // Usable only after Build, when the bootstrap has a record to point to.
  PlayerData& Record() { return *scene.bootstrap.PlayerData(); }
  SaveStatus& Status() { return scene.engine.System<SaveStatus>(); }
  // The reference stays good after the move, because the store itself does not change place and
  // PlayerPrefs keeps it until another store is put in. Call this before Build if the start itself
  // should meet the failure.
  FlakyStore& UseFlakyStore() {
    auto store = std::make_unique<FlakyStore>();
    FlakyStore& raw = *store;
    scene.engine.System<PlayerPrefs>().UseStore(std::move(store));
    return raw;
  }

  // The scene's own player data is turned off, so the installer added in SetUp is the one that
  // provides the record.
  framework_test::FrameworkScene scene{framework_test::TestSettings(), /*withPlayerData=*/false};
  PlayerDataInstaller* installer = nullptr;
};

TEST_F(InstallerScene, LoadsTheStoredRecordAndSavesOnEventSave) {
  auto stored = FullRecord();
  SaveExtension::Save(*stored, "saveKey");
  scene.Build();
  scene.Frame();
  ASSERT_FALSE(scene.bootstrap.setupFailed());
  // The bootstrap and the installer share one object, which is why a change made through Record()
  // is what the next save writes.
  EXPECT_EQ(&Record(), installer->data);
  EXPECT_EQ(Record().Level, 2);

  Record().Level = 7;
  Record().runDist = 1.5f;
  scene.bootstrap.SaveGame();
  Record().Level = 8;
  scene.bootstrap.SaveGame();  // two saves in one frame: the latest state is stored
  auto back = SaveExtension::Load<PlayerData>("saveKey", nullptr);
  EXPECT_EQ(back->Level, 8);
  EXPECT_EQ(back->runDist, 1.5f);
  EXPECT_FALSE(Status().lastSaveFailed());
}

TEST_F(InstallerScene, SavesWhenTheApplicationLosesFocusOrQuits) {
  scene.Build();
  scene.Frame();
  EXPECT_EQ(Stored(), "") << "a first run has nothing stored yet";
  Record().Level = 4;
  scene.engine.SetApplicationFocus(true);
  EXPECT_EQ(Stored(), "") << "gaining focus does not save";
  scene.engine.SetApplicationFocus(false);
  // Level was changed without a call to SaveGame, so finding 4 in the store shows that losing
  // focus did the saving. Quitting is checked below in the same way with 5.
  EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", nullptr)->Level, 4);
  Record().Level = 5;
  scene.engine.Quit();
  EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", nullptr)->Level, 5);
}

TEST_F(InstallerScene, NothingIsWrittenAfterAResetWipedTheStore) {
  scene.Build();
  scene.Frame();
  scene.bootstrap.SaveGame();
  ASSERT_NE(Stored(), "");
  scene.engine.System<PlayerPrefs>().WipeForReset();
  // The wipe must hold through all three ways of saving: on request, on losing focus and on
  // quitting. One late save would bring back the progress the reset removed.
  scene.bootstrap.SaveGame();
  scene.engine.SetApplicationFocus(false);
  scene.engine.Quit();
  EXPECT_TRUE(scene.engine.System<PlayerPrefs>().store().All().empty());
  EXPECT_FALSE(Status().lastSaveFailed()) << "refusing after a reset is on purpose";
}

TEST_F(InstallerScene, EveryFailedSaveIsReportedUntilOneGoesThrough) {
  FlakyStore& store = UseFlakyStore();
  scene.Build();
  scene.Frame();
  LogCapture log;
  // Set after the start, so the game is already running when the disk fills up.
  store.failWrites = "prefs.sqlite3: database or disk is full";
  scene.bootstrap.SaveGame();
  scene.bootstrap.SaveGame();
  EXPECT_TRUE(Status().lastSaveFailed());
  EXPECT_EQ(Status().failuresInARow(), 2);
  EXPECT_EQ(Status().lastError(), "prefs.sqlite3: database or disk is full");
  // Two saves fail, so the count is 2, but the log gets one line for the whole run of failures.
  // The line after recovery gives the total, "after 2 failed saves".
  EXPECT_EQ(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [](const LogCapture::Line& l) { return l.text.find("not being saved") != std::string::npos; }),
      1)
      << "one line per run of failures, not one per save";

  store.failWrites.clear();
  Record().Level = 9;
  scene.bootstrap.SaveGame();
  EXPECT_FALSE(Status().lastSaveFailed());
  EXPECT_TRUE(log.Contains("Progress is saved again (after 2 failed saves)", LogLevel::Info));
  EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", nullptr)->Level, 9);
}

// A record grown past what the reader takes back is never written: the save fails as a full
// disk does, and the last record that was written stays.
TEST_F(InstallerScene, ARecordLargerThanTheReaderTakesIsNotWrittenAndTheSaveFails) {
  scene.Build();
  scene.Frame();
  Record().Level = 3;
  scene.bootstrap.SaveGame();
  ASSERT_FALSE(Status().lastSaveFailed());
  // The stored text as it was after the good save. Comparing it later shows that not a byte was
  // touched, which the loaded level alone would not prove.
  const std::string kept = Stored();
  Record().Level = 4;
  // Uses the character limit as the number of entries. One "stone" takes 6 bytes in CBOR, which is
  // 8 Base64 characters, so the text comes out about eight times too long.
  Record().storage.assign(Tarvel::kMaxRecordText, ResourceType::stone);  // far past the reader's limit as text
  LogCapture log;
  scene.bootstrap.SaveGame();
  EXPECT_TRUE(Status().lastSaveFailed());
  EXPECT_NE(Status().lastError().find("more than the game reads back (8388608); it was not written"), std::string::npos)
      << Status().lastError();
  EXPECT_TRUE(log.Contains("not being saved"));
  EXPECT_EQ(Stored(), kept);
  EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", nullptr)->Level, 3);
}

TEST_F(InstallerScene, AnUnreadableRecordThatCannotBeKeptAsideIsNeverSavedOver) {
  FlakyStore& store = UseFlakyStore();
  // Written straight to the store, before the scene is built. This call counts as a write, so the
  // test later compares with a count taken after the start instead of with 0.
  store.Set("saveKey", std::string("damaged!"));
  store.failRenames = "prefs.sqlite3: attempt to write a readonly database";
  LogCapture log;
  scene.Build();
  scene.Frame();
  ASSERT_FALSE(scene.bootstrap.setupFailed()) << "the game starts, as a first run";
  EXPECT_TRUE(
      log.Contains("It could not be kept aside (prefs.sqlite3: attempt to write a readonly database), so it "
                   "stays under \"saveKey\"",
                   LogLevel::Error));
  // The store works again from here on, so a save that is still refused is refused because of the
  // damaged record, not because of the store.
  store.failRenames.clear();
  const int writesBefore = store.writes;
  scene.bootstrap.SaveGame();
  scene.engine.Quit();
  EXPECT_EQ(store.writes, writesBefore);
  // The damaged text is the only copy of the player's progress, so it must survive both the
  // requested save and the one on quitting.
  EXPECT_EQ(std::get<std::string>(*store.Get("saveKey")), "damaged!");
  EXPECT_TRUE(Status().lastSaveFailed()) << "the player is told progress is not being saved";
}

TEST_F(InstallerScene, AStoreThatCannotBeReadStopsTheStartAndNothingIsWritten) {
  FlakyStore& store = UseFlakyStore();
  store.failReads = "prefs.sqlite3: cannot read preference 'saveKey': disk I/O error";
  bool told = false;
  // Set before Build, because the unreadable store is met during the start and the callback would
  // otherwise come too late.
  Status().onStoreUnreadable = [&] { told = true; };
  LogCapture log;
  scene.Build();
  scene.Frame();
  EXPECT_TRUE(scene.bootstrap.setupFailed());
  EXPECT_FALSE(scene.bootstrap.gameStarted());
  EXPECT_TRUE(told);
  EXPECT_EQ(Status().unreadableReason(), store.failReads);
  EXPECT_TRUE(log.Contains(
      "disk I/O error; the game does not start, so that nothing is written over the stored progress", LogLevel::Error));
  scene.bootstrap.SaveGame();
  scene.engine.Quit();
  // Attempts count as writes, so 0 means that neither SaveGame nor Quit even tried.
  EXPECT_EQ(store.writes, 0);
}

TEST(SaveWarning, TheRealHudShowsWhileProgressIsNotBeingSaved) {
  test_support::GameRun run;
  std::vector<Tarvel::SaveWarning*> warnings = run.engine().scene().FindObjectsOfType<Tarvel::SaveWarning>();
  ASSERT_EQ(warnings.size(), 1u) << "scene 0's HUD has the warning";
  ASSERT_TRUE(warnings[0]->label) << "and its label is set";
  GameObject& label = warnings[0]->label->gameObject();
  EXPECT_FALSE(label.activeInHierarchy()) << "hidden while saves go through";

  auto flaky = std::make_unique<FlakyStore>();
  FlakyStore& store = *flaky;
  // The store is swapped once the game is up, so the start succeeds and the first failure comes
  // from the save below.
  run.engine().System<PlayerPrefs>().UseStore(std::move(flaky));
  store.failWrites = "prefs.sqlite3: database is locked";
  run.bootstrap().SaveGame();
  // The label is looked at after a frame has run, which gives the warning a chance to pick up the
  // new status.
  run.Frames(1);
  EXPECT_TRUE(label.activeInHierarchy());
  // Where it shows, it covers nothing the player reads at the same time: the Warmth bar above all.
  auto bounds = [](GameObject& object) {
    auto corners = object.GetComponent<RectTransform>()->GetWorldCorners();
    return std::pair{glm::vec2(corners[0]), glm::vec2(corners[2])};  // bottom left, top right
  };
  // Measured while the warning is showing, as that is when it could cover something.
  const auto [low, high] = bounds(label);
  for (const char* path : {"Canvas/Freezing/Gauge", "Canvas/HUD/HudPanel/Inventory/Resources",
                           "Canvas/HUD/HudPanel/Inventory/Bag"}) {
    GameObject* other = run.engine().scene().Find(path);
    ASSERT_NE(other, nullptr) << path;
    const auto [otherLow, otherHigh] = bounds(*other);
    // Two rectangles are apart if one ends before the other begins on either axis. Touching edges
    // count as apart: a label from 0 to 10 in height clears a bar from 10 to 20.
    const bool apart = high.x <= otherLow.x || otherHigh.x <= low.x || high.y <= otherLow.y || otherHigh.y <= low.y;
    EXPECT_TRUE(apart) << "the warning is drawn over " << path;
  }

  // One save that goes through is enough to hide the warning again.
  store.failWrites.clear();
  run.bootstrap().SaveGame();
  run.Frames(1);
  EXPECT_FALSE(label.activeInHierarchy());
}

}  // namespace
