// The time and peak memory of loading a large player record from the SQLite store: records of
// 1, 4 and 8 MB of text, grown from a mid-game one by a long storage pile and many workers (what
// an old version of the game could write), or made of one list of tiny entries. The peak is the process's resident high-water mark
// during the load above what it held before, read from /proc after resetting the mark.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/Base64.h"
#include "framework/SaveExtension.h"

namespace {

// Resident kilobytes of this process now and at their highest since the last reset.
struct Resident {
  long nowKb = 0;
  long peakKb = 0;
};

Resident ReadResident() {
  Resident r;
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") status >> r.nowKb;
    else if (key == "VmHWM:") status >> r.peakKb;
    else status.ignore(4096, '\n');
  }
  return r;
}

// Hands freed memory back and lowers the high-water mark to the present use, so that the next
// peak is the load's own.
void ResetPeak() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

void Grow(PlayerData& record, size_t entries) {
  for (size_t i = 0; i < entries; ++i) {
    auto worker = std::make_shared<WorkerData>();
    worker->food = 0.5f;
    worker->room = static_cast<int32_t>(i % 4);
    worker->bed = static_cast<int32_t>(i % 3);
    worker->bedPlaceNumber = static_cast<int32_t>(i % 2);
    record.workers.push_back(worker);
    for (int k = 0; k < 8; ++k) record.storage.push_back(k % 3 == 0 ? ResourceType::stone : ResourceType::wood);
  }
}

// A record whose stored text is about `bytes` long, grown the way the game would have written it.
std::string GrownRecordText(size_t bytes) {
  PlayerData record;
  record.FirstLaunch = true;
  record.house = std::make_shared<HouseData>();
  record.house->level = 2;
  Grow(record, 1000);
  const size_t perEntry = Tarvel::SaveExtension::Encode(&record, TypeOf<PlayerData>()).size() / 1000;
  Grow(record, bytes / std::max<size_t>(perEntry, 1) - 1000);
  return Tarvel::SaveExtension::Encode(&record, TypeOf<PlayerData>());
}

// A record whose text is about `bytes` long and is all one list of `entry` (as a hand-edited or
// damaged record can be): the shapes that cost the most memory per byte.
std::string OneListText(size_t bytes, const char* list, const nlohmann::json& entry) {
  const size_t entryBytes = nlohmann::json::to_cbor(entry).size();
  nlohmann::json record = {{"FirstLaunch", true}, {list, nlohmann::json::array()}};
  const size_t count = bytes * 3 / 4 / entryBytes;
  for (size_t i = 0; i < count; ++i) record[list].push_back(entry);
  return EncodeBase64(nlohmann::json::to_cbor(record));
}

enum Shape { kGrown, kEmptyWorkers, kEmptyCampFires, kStoragePile };

std::string RecordText(size_t bytes, int64_t shape) {
  switch (shape) {
    case kEmptyWorkers: return OneListText(bytes, "workers", nlohmann::json::object());
    case kEmptyCampFires: return OneListText(bytes, "campFires", nlohmann::json::object());
    case kStoragePile: return OneListText(bytes, "storage", "wood");
    default: return GrownRecordText(bytes);
  }
}

void BM_LoadLargeRecord(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("frostfire-bench-" + std::to_string(::getpid()) + "-large");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  size_t textBytes = 0;
  long peakKb = 0;
  {
    Engine engine;
    PlayerPrefs& prefs = engine.System<PlayerPrefs>();
    prefs.UseStore(std::make_unique<SqlitePreferenceStore>(folder / "prefs.sqlite3"));
    {
      std::string text = RecordText(static_cast<size_t>(state.range(0)) * 1000000, state.range(1));
      textBytes = text.size();
      prefs.SetString("saveKey", text);
    }
    for (auto _ : state) {
      state.PauseTiming();
      ResetPeak();
      const long before = ReadResident().nowKb;
      state.ResumeTiming();
      Tarvel::LoadOutcome outcome = Tarvel::LoadOutcome::Absent;
      auto loaded = Tarvel::SaveExtension::Load<PlayerData>("saveKey", nullptr, &outcome);
      if (outcome != Tarvel::LoadOutcome::Loaded) state.SkipWithError("the large record did not load");
      benchmark::DoNotOptimize(loaded);
      state.PauseTiming();
      peakKb = std::max(peakKb, ReadResident().peakKb - before);
      loaded.reset();
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(folder);
  state.counters["record_bytes"] = static_cast<double>(textBytes);
  state.counters["peak_mb"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["peak_per_byte"] = textBytes ? static_cast<double>(peakKb) * 1024.0 / static_cast<double>(textBytes) : 0;
}
// Second argument: the shape (0 grown, 1 empty workers, 2 empty campfires, 3 a storage pile).
BENCHMARK(BM_LoadLargeRecord)
    ->ArgsProduct({{1, 4, 8}, {kGrown, kEmptyWorkers, kEmptyCampFires, kStoragePile}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
