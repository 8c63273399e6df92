// The cell bar: m = num within one cycle of all palette laps; the layer and the filled cells.
#include "ui/CellProgressBarComponent.h"

#include "engine/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

// Paints a count onto a fixed row of image cells, using a palette that advances by one colour per
// full row. Set runs Start itself if needed, so colours are ready before the first paint, then
// turns the count into a lap and a number of filled cells.
const std::vector<glm::vec4>& CellProgressBarComponent::PresetPalette() {
  static const std::vector<glm::vec4> palette = [] {
    std::vector<glm::vec4> out;
    for (const char* code : {"#FFFFFF", "#7395FB", "#66CD46", "#FBF27B", "#FF9355", "#D33F6A", "#CD81F0", "#6EEDEF"})
      if (auto color = ParseColor(code)) out.push_back(*color);
    return out;
  }();
  return palette;
}

void CellProgressBarComponent::Start() {
  if (usePresetColors && !started) colors = PresetPalette();
  started = true;
}

void CellProgressBarComponent::Set(int num) {
  if (!started) Start();
  const int k = static_cast<int>(ImageCells.size());
  const int n = static_cast<int>(colors.size());
  if (k == 0 || n == 0) return;
  if (num < 0) num = 0;
  // With 5 cells and 8 colours the pattern repeats every 40. For 7, m is 7, layer 1 and filled 2,
  // so two cells take colors[2] and three keep colors[1].
  const int m = num % (k * n);
  const int layer = m / k;
  const int filled = m % k;
  const glm::vec4 next = colors[static_cast<size_t>(layer + 1 >= n ? 0 : layer + 1)];
  const glm::vec4 base = colors[static_cast<size_t>(layer)];
  for (int i = 0; i < k; ++i)
    if (Image* cell = ImageCells[static_cast<size_t>(i)].get()) cell->color = i < filled ? next : base;
}

void CellProgressBarComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("ImageCells", ImageCells);
  f("usePresetColors", usePresetColors);
  f("colors", colors);
  f("testNum", testNum);
  f("started", started);
}
