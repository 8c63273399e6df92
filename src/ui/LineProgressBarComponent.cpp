// The line bar: two working bars copied from the authored one, alternating per segment.
#include "ui/LineProgressBarComponent.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/RichText.h"

namespace {

// Shows a count as coloured laps of a bar, using the authored image as backdrop and two copies as
// working bars. Set drives it: PreSet makes the copies and the palette on first use, ColorIndex
// picks the segment's colour, and the three images are then filled, coloured and ordered. The
// working bars swap roles from one segment to the next, so the finished one stays visible beneath
// the new one.
std::vector<glm::vec4> ParsePalette(std::initializer_list<const char*> codes) {
  std::vector<glm::vec4> out;
  for (const char* code : codes)
    if (auto color = ParseColor(code)) out.push_back(*color);  // a code that does not parse is skipped
  return out;
}

}  // namespace

const std::vector<glm::vec4>& LineProgressBarComponent::DefaultPalette() {
  static const std::vector<glm::vec4> palette =
      ParsePalette({"#7395FB", "#66CD46", "#D33F6A", "#FBF27B", "#FF77FF", "#FF9355", "#6EEDEF", "#B870FF"});
  return palette;
}

void LineProgressBarComponent::PreSet() {
  if (preseted) return;
  // Marked before the image check, so a missing image is not retried; Bars then stays empty and
  // Set returns early.
  preseted = true;
  if (colors.empty()) colors = DefaultPalette();
  if (!ExpectSet(*this, ProgressBarImage)) return;
  Image& authored = *ProgressBarImage;
  Transform* parent = authored.transform().parent();
  for (int sibling : {1, 2}) {
    Image& copy = engine().Instantiate(authored, parent);
    copy.transform().SetLocalPosition(authored.transform().localPosition());
    copy.transform().SetLocalRotation(authored.transform().localRotation());
    copy.transform().SetSiblingIndex(sibling);
    copy.fillAmount = 0.0f;
    Bars.push_back(&copy);
  }
}

void LineProgressBarComponent::ColorIndex(int num) {
  const int n = static_cast<int>(colors.size());
  // Subtracting 1 keeps a full bar in its own segment. With 5 steps and 8 colours, 5 gives index
  // 0, 6 gives 1, and 41 wraps to 0. The division relies on Set having rejected a cellsCount below
  // 1.
  int a = std::max(0, num - 1);
  if (n * cellsCount != 0) a %= n * cellsCount;
  const int c = a / cellsCount;
  colorIndex = c >= n ? 0 : c;
}

glm::vec4 LineProgressBarComponent::GetColor(int index) const {
  const int n = static_cast<int>(colors.size());
  if (n == 0) return glm::vec4(1.0f);
  if (index < 0) index += n;
  // The remainder keeps the sign of a negative index: with 8 colours, -10 becomes -2, stays -2
  // here, and ends as 6.
  index %= n;
  if (index < 0) index += n;  // more than one lap back
  return colors[static_cast<size_t>(index)];
}

void LineProgressBarComponent::Set(int num, bool smooth) {
  PreSet();
  if (!Expect(cellsCount > 0, *this, fmt::format("cellsCount is {}; it needs at least 1 step per segment", cellsCount)))
    return;
  if (Bars.size() < 2 || !Bars[0] || !Bars[1] || !ProgressBarImage) return;
  // current starts at -1, so a first Set(0) still gets drawn.
  if (num == current) return;
  current = num;
  ColorIndex(num);

  Image& backdrop = *ProgressBarImage;
  backdrop.fillAmount = num < 2 * cellsCount ? 0.0f : 1.0f;
  backdrop.color = GetColor(colorIndex - 2);

  const int r = num % cellsCount;
  // A multiple of cellsCount means a full bar, not an empty one: with 5 steps, 10 gives 1.0, 12
  // gives 0.4 and 0 gives 0.
  percent = num >= 1 && r == 0 ? 1.0f : static_cast<float>(r) / static_cast<float>(cellsCount);
  // Rounding up keeps a whole segment on one bar: with 5 steps, 1 to 5 use bar 1, 6 to 10 bar 0,
  // and 11 bar 1 again.
  BarIndex = static_cast<int>(std::ceil(static_cast<float>(num) / static_cast<float>(cellsCount))) % 2;
  if (BarIndex < 0) BarIndex += 2;

  Image& bar = *Bars[static_cast<size_t>(BarIndex)];
  Image& other = *Bars[static_cast<size_t>(1 - BarIndex)];
  bar.color = GetColor(colorIndex);
  // A smooth fill still running from an earlier call would otherwise keep overwriting the new
  // amount.
  DOKill(bar);
  if (r == 1) bar.fillAmount = 0.0f;  // the first step of a new segment starts from empty
  if (smooth) DOFillAmount(bar, percent, fillTime);
  else bar.fillAmount = percent;
  // The current bar goes last among the three so that it covers the previous segment's bar, which
  // moves to index 1 below.
  bar.transform().SetSiblingIndex(2);

  other.color = GetColor(colorIndex - 1);
  other.transform().SetSiblingIndex(1);
  if (num >= 6 && !smooth) other.fillAmount = 1.0f;
}

void LineProgressBarComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f.Required("ProgressBarImage", ProgressBarImage, "the bar shows nothing");
  f("cellsCount", cellsCount);
  f("fillTime", fillTime);
  f("colors", colors);
  f("Bars", Bars);
  f("colorIndex", colorIndex);
  f("percent", percent);
  f("BarIndex", BarIndex);
  f("preseted", preseted);
  f("current", current);
}
