// The sound's cost: making the mixer (its clips are synthesised when the device opens, on the
// way to the first frame) and mixing one device block of effects and music.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/SoundMixer.h"

namespace {
constexpr int kRate = 44100;
constexpr int kBlock = 1024;
}  // namespace

static void BM_SoundMixerStart(benchmark::State& state) {
  for (auto _ : state) {
    SoundMixer mixer(kRate);
    benchmark::DoNotOptimize(mixer.voices());
  }
}
BENCHMARK(BM_SoundMixerStart)->Unit(benchmark::kMillisecond);

static void BM_SoundMixerBlock(benchmark::State& state) {
  SoundMixer mixer(kRate);
  mixer.SetMusicPlaying(true);
  std::vector<float> out(kBlock);
  int block = 0;
  for (auto _ : state) {
    // A busy moment: a few effects start every few blocks.
    if (block++ % 4 == 0) {
      mixer.PlayEffect({SoundEffect::Strike, 0, 1.0f});
      mixer.PlayEffect({SoundEffect::PickUp, 1, 1.03f});
    }
    mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_SoundMixerBlock);
