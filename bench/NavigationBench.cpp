// BM_NavRebuild: the Level_1 navigation mesh rebuilt after a doorway-like solid (a door leaf
// beside the house) is switched off, only the tiles it touches; BM_NavBake: the whole Level_1 mesh
// baked from scratch, for comparison. Medians of 5 repetitions.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/GameTypes.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Level_1 live in a scene (its colliders in the physics world), and a door leaf by the house.
struct Level1 {
  Level1() : engine(Settings()) {
    RegisterGameTypes();
    engine.System<Content>().SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
    engine.Instantiate(engine.System<Content>().Template("levels/Level_1.json"));
    GameObject& leaf = engine.scene().CreateObject("DoorLeaf");
    leaf.transform().SetPosition({0.0f, 1.0f, 10.0f});
    door = &leaf.AddComponent<BoxCollider>();
    door->size = {1.6f, 2.0f, 0.2f};
    engine.Tick(1.0f / 60.0f);
  }
  static EngineSettings Settings() {
    EngineSettings s;
    s.seed = 1;
    return s;
  }
  Engine engine;
  BoxCollider* door = nullptr;
};

void BM_NavRebuild(benchmark::State& state) {
  Level1 level;
  NavigationSystem& nav = level.engine.System<NavigationSystem>();
  nav.UpdateMesh();
  int tiles = 0;
  for (auto _ : state) {
    level.door->SetEnabled(false);
    nav.UpdateMesh();
    tiles = nav.lastBuild().tiles;
    state.PauseTiming();
    level.door->SetEnabled(true);
    nav.UpdateMesh();
    state.ResumeTiming();
  }
  state.counters["tiles"] = tiles;
  state.counters["polygons"] = nav.lastBuild().polygons;
}
BENCHMARK(BM_NavRebuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NavBake(benchmark::State& state) {
  Level1 level;
  std::vector<NavVolume> volumes;
  for (const StaticSolid& s : level.engine.System<PhysicsWorld>().StaticSolids()) volumes.push_back(MakeNavVolume(s));
  NavMeshSettings settings;
  NavBuildReport report;
  for (auto _ : state) {
    auto backend = MakeDefaultNavMeshBackend();
    report = backend->Bake(settings, volumes);
    benchmark::DoNotOptimize(report);
  }
  state.counters["tiles"] = report.tiles;
  state.counters["polygons"] = report.polygons;
  state.counters["solids"] = static_cast<double>(volumes.size());
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
