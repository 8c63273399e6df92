// The cost of the frame loop itself: one Tick over a scene of 10,000 updating components.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Engine.h"

namespace {

class Spinner : public Component {
 public:
  float angle = 0.0f;
  void Update() override { angle += engine().time().deltaTime(); }
};

class Follower : public Component {
 public:
  int frames = 0;
  void LateUpdate() override { ++frames; }
};

void BM_FrameLoop(benchmark::State& state) {
  constexpr int kObjects = 1000;
  constexpr int kComponents = 10000;  // 8 updating and 2 late-updating per object
  Engine engine;
  for (int i = 0; i < kObjects; ++i) {
    GameObject& g = engine.scene().CreateObject("Object");
    for (int k = 0; k < 8; ++k) g.AddComponent<Spinner>();
    for (int k = 0; k < 2; ++k) g.AddComponent<Follower>();
  }
  engine.Tick(1.0f / 60.0f);  // everything starts

  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Tick(1.0f / 60.0f);
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  state.counters["ns_per_component"] = ns / (static_cast<double>(state.iterations()) * kComponents);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
