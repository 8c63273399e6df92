// The main thread's own work in a drawn frame, apart from the GL driver, on the whole of Level_1
// built: the world scene gathered through the main camera (culling, posing, sorting), the
// particles stepped, and the UI's triangles built from the canvases. No window: each piece is
// pure CPU over the scene, repeated on the same frame (the render folder's code, built with it).
#if FROSTFIRE_HAS_RENDER

#include <benchmark/benchmark.h>

#include "ShippedScene.h"
#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiMesh.h"
#include "engine/render/WorldScene.h"

namespace {

// Level_1 built, played for its first seconds.
struct BuiltLevel {
  Engine engine{bench::ShippedEngineSettings()};
  BuiltLevel() {
    bench::StartShippedScene(engine);
    bench::BuildUpShippedScene(engine);
  }
};

void BM_WorldSceneGather(benchmark::State& state) {
  BuiltLevel level;
  Camera* camera = Camera::main();
  if (!camera) return state.SkipWithError("the scene has no camera");
  const glm::mat4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
  WorldScene scene;
  for (auto _ : state) {
    scene.Gather(level.engine, vp, bench::kDt);
    benchmark::DoNotOptimize(scene.opaque);
  }
  state.counters["models"] = scene.modelsDrawn;
  state.counters["culled"] = scene.modelsCulled;
}
BENCHMARK(BM_WorldSceneGather)->Unit(benchmark::kMicrosecond);

void BM_CameraMain(benchmark::State& state) {
  BuiltLevel level;
  for (auto _ : state) benchmark::DoNotOptimize(Camera::main());
}
BENCHMARK(BM_CameraMain)->Unit(benchmark::kMicrosecond);

void BM_ParticleStep(benchmark::State& state) {
  BuiltLevel level;
  ParticleSimulation particles;
  for (auto _ : state) particles.Step(level.engine.scene(), bench::kDt);
  state.counters["particles"] = static_cast<double>(particles.count());
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);

void BM_UiMeshCanvases(benchmark::State& state) {
  BuiltLevel level;
  UiAtlasSources sources;
  sources.spritesDir = std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "sprites";
  const UiAtlas atlas = UiAtlas::Build(sources);
  UiMesh mesh(atlas);
  for (auto _ : state) {
    mesh.Clear();
    mesh.AddCanvases(level.engine);
  }
  state.counters["vertices"] = static_cast<double>(mesh.vertices().size());
}
BENCHMARK(BM_UiMeshCanvases)->Unit(benchmark::kMicrosecond);

}  // namespace

#endif
