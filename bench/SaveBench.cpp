// The cost of saving and loading the player record in the SQLite preference store on a temporary
// file, beside one bare SQLite upsert of a value of the same size with the store's pragmas, so
// that the ratio of BM_SaveGame to BM_BareUpsert can be read from one run. The temporary files
// are removed when each benchmark ends.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/SaveExtension.h"

namespace {

// A folder of its own, removed again when the benchmark ends.
class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / ("frostfire-bench-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::filesystem::path File(const std::string& name) const { return root_ / name; }

 private:
  std::filesystem::path root_;
};

// A record some hours into the game: the house built with furnished rooms, campfires opened,
// workers fed, a storage pile and every resource held.
std::unique_ptr<PlayerData> MidGameRecord() {
  auto p = std::make_unique<PlayerData>();
  p->SessionCounter = 14;
  p->Level = 1;
  p->house = std::make_shared<HouseData>();
  p->house->level = 3;
  p->house->wood = 35.0f;
  p->house->stone = 12.0f;
  for (int32_t r = 1; r <= 4; ++r) {
    auto room = std::make_shared<RoomData>();
    room->number = r;
    room->beds = {EnviromentLevelType::Soft, EnviromentLevelType::Hard, EnviromentLevelType::None};
    room->windows = {EnviromentLevelType::Soft, EnviromentLevelType::Soft};
    room->chairs = {EnviromentLevelType::Reward};
    room->tables = {EnviromentLevelType::Soft};
    room->wardrobes = {EnviromentLevelType::None};
    room->pedestals = {EnviromentLevelType::Soft, EnviromentLevelType::None};
    room->recreations = {EnviromentLevelType::Hard};
    room->trash = {0.0f, 0.0f, 1.5f, 3.25f};
    room->upgradesCount = r + 2;
    p->house->rooms.push_back(room);
  }
  p->reses = {{ResourceType::money, 1250.5f},
              {ResourceType::wood, 37},
              {ResourceType::stone, 21},
              {ResourceType::wheat, 9},
              {ResourceType::bread, 4}};
  p->tutorialStep = TutorStep::cleanRoom;
  p->harvestLevel = 4;
  p->speedLevel = 3;
  p->hotLevel = 5;
  p->capacityLevel = 3;
  for (int32_t n = 1; n <= 6; ++n) {
    auto fire = std::make_shared<CampFire>();
    fire->number = n;
    fire->level = 1 + n % 4;
    fire->wood = 3 * n;
    fire->stone = n;
    p->campFires.push_back(fire);
  }
  for (int32_t w = 0; w < 8; ++w) {
    auto worker = std::make_shared<WorkerData>();
    worker->food = 0.125f * static_cast<float>(w);
    worker->room = 1 + w / 2;
    worker->bed = w % 3;
    worker->bedPlaceNumber = w;
    p->workers.push_back(worker);
  }
  for (int i = 0; i < 40; ++i) p->storage.push_back(i % 3 == 0 ? ResourceType::stone : ResourceType::wood);
  p->ovenBread = 6;
  p->FirstLaunch = true;
  p->VibroOn = true;
  p->SoundOn = true;
  p->MusicOn = true;
  p->runDist = 18234.75f;
  return p;
}

// The engine with the SQLite store on a fresh file of the folder.
struct SaveRig {
  explicit SaveRig(const std::string& name) : folder(name) {
    engine.System<PlayerPrefs>().UseStore(std::make_unique<SqlitePreferenceStore>(folder.File("prefs.sqlite3")));
  }
  BenchFolder folder;
  Engine engine;
};

void BM_SaveGame(benchmark::State& state) {
  SaveRig rig("save");
  auto record = MidGameRecord();
  for (auto _ : state) Tarvel::SaveExtension::Save(*record, "saveKey");
  state.counters["record_bytes"] = static_cast<double>(rig.engine.System<PlayerPrefs>().GetString("saveKey").size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

// A save while another program holds the store's write lock: it fails at once, so a frame
// never waits for the lock (this is microseconds, not the length of a busy timeout).
void BM_SaveGameWhileLocked(benchmark::State& state) {
  SaveRig rig("locked");
  auto record = MidGameRecord();
  Tarvel::SaveExtension::Save(*record, "saveKey");
  sqlite3* other = nullptr;
  sqlite3_open(rig.folder.File("prefs.sqlite3").c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto _ : state)
    if (Tarvel::SaveExtension::Save(*record, "saveKey").ok()) state.SkipWithError("the save went through the lock");
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_SaveGameWhileLocked)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
  SaveRig rig("load");
  Tarvel::SaveExtension::Save(*MidGameRecord(), "saveKey");
  for (auto _ : state) {
    auto loaded = Tarvel::SaveExtension::Load<PlayerData>("saveKey", nullptr);
    if (!loaded) state.SkipWithError("the saved record did not load back");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

// One prepared upsert of a text as long as the saved record, into a table of the store's shape,
// with the store's journal and sync pragmas: the floor under a save.
void BM_BareUpsert(benchmark::State& state) {
  BenchFolder folder("bare");
  std::string text;
  {
    Engine engine;
    text = Tarvel::SaveExtension::Encode(MidGameRecord().get(), TypeOf<PlayerData>());
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(folder.File("bare.sqlite3").c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("cannot open the benchmark's database");
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, type, value) VALUES('saveKey', 'string', ?1) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.counters["record_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_BareUpsert)->Unit(benchmark::kMicrosecond);

}  // namespace
