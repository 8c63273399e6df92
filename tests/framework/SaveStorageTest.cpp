// Save storage: the player record round-trips through the store, a damaged save is kept aside
// and the game starts afresh, and the installer saves at the moments it should.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "FrameworkScene.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/content/JsonValue.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/Base64.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SaveExtension.h"

namespace {

using Tarvel::PlayerDataInstaller;
using Tarvel::SaveExtension;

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
  p->reses = {{ResourceType::money, 12.5f}, {ResourceType::wood, 3}, {ResourceType::stone, 1},
              {ResourceType::wheat, 0}, {ResourceType::bread, 2}};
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

nlohmann::json JsonOf(const PlayerData& p) { return ValueToJson(&p, TypeOf<PlayerData>()); }

std::filesystem::path FreshFile(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("frostfire-save-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / name;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return file;
}

TEST(SaveStorage, AFullRecordRoundTripsThroughTheStore) {
  Engine engine;
  auto original = FullRecord();
  SaveExtension::Save(*original, "saveKey");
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
  EXPECT_EQ(json["tutorialStep"], "cleanRoom");
  EXPECT_EQ(json["reses"]["wood"], 3.0);
  EXPECT_EQ(json["house"]["rooms"][0]["beds"][0], "Soft");
}

TEST(SaveStorage, AMissingKeyGivesTheDefaultRecord) {
  Engine engine;
  auto fallback = std::make_unique<PlayerData>();
  PlayerData* raw = fallback.get();
  EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", std::move(fallback)).get(), raw);
}

struct Unreadable {
  const char* what;
  std::string text;
};

class UnreadableSave : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableSave, IsKeptAsideLoggedAndTheGameStartsAfresh) {
  auto file = FreshFile("unreadable.sqlite3");
  LogCapture log;
  {
    Engine engine;
    auto& prefs = engine.System<PlayerPrefs>();
    prefs.UseStore(std::make_unique<SqlitePreferenceStore>(file));
    engine.System<DeviceClock>().SetNow(
        [] { return std::chrono::system_clock::from_time_t(1797984000); });  // 2026-12-23T00:00:00Z
    prefs.SetString("saveKey", GetParam().text);

    auto loaded = SaveExtension::Load<PlayerData>("saveKey", std::make_unique<PlayerData>());
    EXPECT_FALSE(loaded->FirstLaunch) << "a fresh record";
    EXPECT_TRUE(loaded->reses.empty());
  }
  EXPECT_TRUE(log.Contains("The stored \"saveKey\" cannot be read", LogLevel::Error));
  SqlitePreferenceStore reopened(file);
  EXPECT_FALSE(reopened.Get("saveKey").has_value()) << "the next save starts clean";
  auto kept = reopened.Get("saveKey.unreadable.2026-12-23T00:00:00Z");
  ASSERT_TRUE(kept.has_value()) << "nothing is lost";
  EXPECT_EQ(std::get<std::string>(*kept), GetParam().text);
}

std::string Encoded(const nlohmann::json& json) { return EncodeBase64(nlohmann::json::to_cbor(json)); }

INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableSave,
    ::testing::Values(Unreadable{"NotBase64", "this is not a save!"},
                      Unreadable{"NotCbor", EncodeBase64({0xff, 0xfe, 0xfd})},
                      Unreadable{"WrongShape", Encoded({{"reses", "lots"}})},
                      Unreadable{"UnknownEnumName", Encoded({{"tutorialStep", "dance"}})}),
    [](const auto& info) { return std::string(info.param.what); });

// The real installer in a framework scene.
class InstallerScene : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeRegistry::Instance().AddComponentType<PlayerDataInstaller>("PlayerDataInstaller");
    installer = &scene.root.AddComponent<PlayerDataInstaller>();
    scene.AddState(Tarvel::GameStateID::Game, "Game");
    scene.stateInstaller.firstGameState = Tarvel::GameStateID::Game;
  }
  std::string Stored() { return scene.engine.System<PlayerPrefs>().GetString("saveKey"); }
  PlayerData& Record() { return *scene.bootstrap.PlayerData(); }

  framework_test::FrameworkScene scene{framework_test::TestSettings(), /*withPlayerData=*/false};
  PlayerDataInstaller* installer = nullptr;
};

TEST_F(InstallerScene, LoadsTheStoredRecordAndSavesOnEventSave) {
  auto stored = FullRecord();
  SaveExtension::Save(*stored, "saveKey");
  scene.Build();
  scene.Frame();
  ASSERT_FALSE(scene.bootstrap.setupFailed());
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
}

TEST_F(InstallerScene, SavesWhenTheApplicationLosesFocusOrQuits) {
  scene.Build();
  scene.Frame();
  EXPECT_EQ(Stored(), "") << "a first run has nothing stored yet";
  Record().Level = 4;
  scene.engine.SetApplicationFocus(true);
  EXPECT_EQ(Stored(), "") << "gaining focus does not save";
  scene.engine.SetApplicationFocus(false);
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
  scene.bootstrap.SaveGame();
  scene.engine.SetApplicationFocus(false);
  scene.engine.Quit();
  EXPECT_TRUE(scene.engine.System<PlayerPrefs>().store().All().empty());
}

}  // namespace
