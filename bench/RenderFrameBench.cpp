// The cost of a whole frame in the window, as the game loop runs it: one Engine::Tick, the world
// and the UI drawn by FrameRenderer, and the swap, with the whole of Level_1 built (every campfire
// lit, the house open) in a hidden window of a phone's size. BM_ClearAndSwap beside it is the
// ceiling of the same window: a frame that only clears and swaps. Arguments: width, height.
#if FROSTFIRE_HAS_RENDER

#include <benchmark/benchmark.h>

#include <chrono>

#include <epoxy/gl.h>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/render/FrameRenderer.h"
#include "ShippedScene.h"
#include "WindowBench.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 300;

void BM_RenderFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::unique_ptr<GameWindow> window = bench::OpenBenchWindow(state, width, height);
  if (!window) return;
  Engine engine(bench::ShippedEngineSettings());
  bench::StartShippedScene(engine);
  bench::BuildUpShippedScene(engine);
  const glm::ivec2 size = window->drawableSize();
  engine.System<Screen>().SetSize(size.x, size.y);
  UiAtlasSources sources;
  sources.spritesDir = std::filesystem::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "sprites";
  FrameRenderer renderer(window->gles(), sources);
  for (int i = 0; i < 10; ++i) {  // the meshes and programs each pass first needs
    engine.Tick(bench::kDt);
    renderer.Draw(engine, size);
    window->Swap();
  }
  glFinish();

  const Clock::time_point start = Clock::now();
  const double cpuStart = bench::ProcessCpuSeconds();
  for (auto _ : state) {
    engine.Tick(bench::kDt);
    renderer.Draw(engine, size);
    window->Swap();
  }
  glFinish();
  bench::CountFrames(state, std::chrono::duration<double>(Clock::now() - start).count(),
                     bench::ProcessCpuSeconds() - cpuStart);
  state.counters["draw_calls"] = renderer.worldStats().drawCalls + renderer.uiDrawCalls();
  state.counters["models"] = renderer.worldStats().modelsDrawn;
  state.counters["culled"] = renderer.worldStats().modelsCulled;
  state.counters["parts"] = renderer.worldStats().parts;
  state.counters["parts_culled"] = renderer.worldStats().partsCulled;
  state.counters["ground_bakes"] = renderer.worldStats().groundMapBakes;
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({1080, 2340})->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClearAndSwap(benchmark::State& state) {
  std::unique_ptr<GameWindow> window =
      bench::OpenBenchWindow(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!window) return;
  const glm::ivec2 size = window->drawableSize();
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.1f, 0.12f, 0.16f, 1.0f);
  const Clock::time_point start = Clock::now();
  const double cpuStart = bench::ProcessCpuSeconds();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Swap();
  }
  glFinish();
  bench::CountFrames(state, std::chrono::duration<double>(Clock::now() - start).count(),
                     bench::ProcessCpuSeconds() - cpuStart);
}
BENCHMARK(BM_ClearAndSwap)->Args({540, 960})->Args({1080, 2340})->Iterations(kFrames * 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#endif
