// The cost of loading the game with a saved storage pile: scene 0 and Level_1 from the shipped
// content loaded again from a record whose pile holds `range(0)` items (0 for the load without
// a pile). Each iteration loads the scene and runs the two frames of its start sequence.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/Bootstrap.h"
#include "framework/GameTypes.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_LoadStoragePile(benchmark::State& state) {
  RegisterGameTypes();
  EngineSettings settings;
  settings.seed = 1;
  settings.sceneLoader = Content::SceneLoader();
  Engine engine(settings);
  engine.System<Screen>().SetSize(540, 960);
  engine.System<Content>().SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
  engine.System<PlayerPrefs>().UseStore(std::make_unique<MemoryPreferenceStore>());
  engine.LoadSceneNow(0);
  engine.Tick(kDt);
  engine.Tick(kDt);
  Tarvel::Bootstrap& bootstrap = *Tarvel::Bootstrap::Instance();
  PlayerData& player = *bootstrap.PlayerData();
  player.storage.assign(static_cast<size_t>(state.range(0)), ResourceType::wood);
  bootstrap.SaveGame();
  for (auto _ : state) {
    engine.LoadSceneNow(0);
    engine.Tick(kDt);
    engine.Tick(kDt);
  }
  state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadStoragePile)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
