// The cost of parsing rich text: a label's usual text, and a megabyte of text cut by unknown tags
// (one run that every tag appends to, the shape that once made the parser quadratic).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/RichText.h"

static void BM_RichTextLabel(benchmark::State& state) {
  const std::string text = "<sprite=5> Bag is full <color=#FF8800>12</color>/<b>20</b>";
  for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(text, 36.0f));
}
BENCHMARK(BM_RichTextLabel);

static void BM_RichTextManyUnknownTags(benchmark::State& state) {
  std::string text;
  while (text.size() < (1u << 20)) text += "a<x>";
  for (auto _ : state) benchmark::DoNotOptimize(ParseRichText(text, 36.0f));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RichTextManyUnknownTags)->Unit(benchmark::kMillisecond);
