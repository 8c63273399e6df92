// The cost of opening the preference store as the game does at every start (and --dump-save at
// every dump): the file checks, SQLite's integrity check and the schema check, on a store holding
// a player record of `record_bytes` beside some meta keys. BM_StoreCheck runs the bare check on
// the same file, quick_check (the check's first argument 0) against integrity_check (1), to
// show what comparing every index with its table adds.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <sqlite3.h>

#include "engine/prefs/PreferenceStore.h"

namespace {

// A folder of its own in the temporary directory, removed with the store when the benchmark ends.
class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "frostfire-bench-store-XXXXXX").string();
    if (::mkdtemp(pattern.data())) root_ = pattern;
  }
  ~StoreFolder() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path store() const { return root_ / "prefs.sqlite3"; }

 private:
  std::filesystem::path root_;
};

// A store like the game's: the record as text of `recordBytes` and sixty meta keys.
void FillStore(const std::filesystem::path& file, size_t recordBytes) {
  SqlitePreferenceStore store(file);
  store.Set("saveKey", std::string(recordBytes, 'A'));
  for (int i = 0; i < 60; ++i) store.Set("achievements_" + std::to_string(i), int32_t{i});
}

// Record sizes: the record at the tutorial's end (about 1.3 KB) with room to grow, 1 MiB, and the
// reader's limit.
void RecordSizes(benchmark::internal::Benchmark* b) {
  for (int64_t bytes : {int64_t{2} << 10, int64_t{1} << 20, int64_t{8} << 20}) b->Arg(bytes);
}

void BM_OpenStore(benchmark::State& state) {
  StoreFolder folder;
  FillStore(folder.store(), static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    SqlitePreferenceStore store(folder.store());
    benchmark::DoNotOptimize(&store);
  }
  state.counters["record_bytes"] = static_cast<double>(state.range(0));
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(folder.store()));
}
BENCHMARK(BM_OpenStore)->Apply(RecordSizes)->Unit(benchmark::kMicrosecond);

void BM_StoreCheck(benchmark::State& state) {
  StoreFolder folder;
  FillStore(folder.store(), static_cast<size_t>(state.range(0)));
  sqlite3* db = nullptr;
  sqlite3_open(folder.store().c_str(), &db);
  const char* sql = state.range(1) ? "PRAGMA integrity_check" : "PRAGMA quick_check";
  for (auto _ : state) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  state.SetLabel(sql);
  state.counters["record_bytes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_StoreCheck)
    ->ArgsProduct({{int64_t{2} << 10, int64_t{1} << 20, int64_t{8} << 20}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
