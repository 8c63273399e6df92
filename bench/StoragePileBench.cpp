// The cost of loading the game with a saved storage pile: scene 0 and Level_1 from the shipped
// content loaded again from a record whose pile holds `range(0)` items (0 for the load without
// a pile). Each iteration loads the scene and runs the two frames of its start sequence.
#include <benchmark/benchmark.h>


#include "ShippedScene.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "framework/Bootstrap.h"

namespace {
void BM_LoadStoragePile(benchmark::State& state) {
  Engine engine(bench::ShippedEngineSettings());
  bench::StartShippedScene(engine);
  Tarvel::Bootstrap& bootstrap = *Tarvel::Bootstrap::Instance();
  PlayerData& player = *bootstrap.PlayerData();
  player.storage.assign(static_cast<size_t>(state.range(0)), ResourceType::wood);
  bootstrap.SaveGame();
  for (auto _ : state) bench::RestartShippedScene(engine);
  state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadStoragePile)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
