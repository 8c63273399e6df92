// BM_Level1Workers: one frame of Level_1 with the house at level 3 and 10 fed workers busy
// looting, harvesting and delivering; BM_Level1Stress: the same with 50 workers and 500 loose
// items scattered round the settlement. Each iteration is one Engine::Tick; compare with
// BM_Level1FrameBuilt (Level1Bench.cpp), the same settlement without workers.
#include <benchmark/benchmark.h>

#include <memory>

#include "ShippedScene.h"
#include "data/GameData.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "data/WorkerData.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "framework/Bootstrap.h"
#include "player/DroppedResourceComponent.h"
#include "util/My.h"

namespace {

using bench::kDt;

// Scene 0 on Level_1 restored from a record with the house at level 3 and `workers` fed
// workers spread over the first room's beds (a record names its bed; several may share one).
void StartWithWorkers(Engine& engine, int workers) {
  bench::StartShippedScene(engine);
  Tarvel::Bootstrap& bootstrap = *Tarvel::Bootstrap::Instance();
  PlayerData& player = *bootstrap.PlayerData();
  player.house->level = 3;
  for (int i = 0; i < workers; ++i) {
    auto record = std::make_shared<WorkerData>();
    record->food = 1e6f;  // fed for the whole run
    record->room = 0;
    record->bed = i % 2;
    record->bedPlaceNumber = (i / 2) % 2;
    player.workers.push_back(record);
  }
  bootstrap.SaveGame();
  bench::RestartShippedScene(engine);
}

void Scatter(Engine& engine, int items) {
  GameData& game = *Tarvel::Bootstrap::Instance()->GameData();
  const ResourceType types[] = {ResourceType::wood, ResourceType::stone, ResourceType::money};
  for (int i = 0; i < items; ++i) {
    DroppedResourceComponent& item = engine.Instantiate(*game.dictTypeDropped.at(types[i % 3]));
    item.FlyToGround({My::Ran(-25.0f, 25.0f), 0.3f, My::Ran(-25.0f, 25.0f)}, game, 0.0f);
  }
}

void RunWorkers(benchmark::State& state, int workers, int items) {
  Engine engine(bench::ShippedEngineSettings());
  StartWithWorkers(engine, workers);
  if (items > 0) Scatter(engine, items);
  for (int i = 0; i < 60 * 5; ++i) engine.Tick(kDt);  // the ice melts, the workers set off
  for (auto _ : state) engine.Tick(kDt);
  GameData& game = *Tarvel::Bootstrap::Instance()->GameData();
  state.counters["workers"] = static_cast<double>(game.workers.size());
  state.counters["listedItems"] = static_cast<double>(game.dictTransDropped.size());
}

void BM_Level1Workers(benchmark::State& state) { RunWorkers(state, 10, 0); }
BENCHMARK(BM_Level1Workers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Level1Stress(benchmark::State& state) { RunWorkers(state, 50, 500); }
BENCHMARK(BM_Level1Stress)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
