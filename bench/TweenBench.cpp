// The cost of the tween step: 1,000 scale tweens on 1,000 transforms advanced by one frame.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

static void BM_TweenAdvance(benchmark::State& state) {
  constexpr int kTweens = 1000;
  Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = engine.scene().CreateObject("Tweened").transform();
    // Endless, so that every iteration advances all of them.
    DOScale(t, 2.0f, 1.0f + 0.001f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
  }
  engine.Tick(1.0f / 60.0f);  // past their first frame: from here on each step moves them
  TweenManager& tweens = engine.System<TweenManager>();
  for (auto _ : state) tweens.Animate();
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenAdvance);
