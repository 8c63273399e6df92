// LineProgressBarComponent: a count shown as laps of a bar. Each step fills one more
// `cellsCount`-th of the bar; every completed segment starts over in the next palette colour,
// drawn over the previous segment's full bar, above a backdrop in the colour before that. The
// upgrade buttons' level bars use it.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"

class Image;

class LineProgressBarComponent : public Component {
 public:
  Ref<Image> ProgressBarImage;  // the authored bar: template of the two working bars, and the backdrop
  int cellsCount = 5;           // steps per segment
  float fillTime = 1.0f;        // seconds of a smooth fill
  std::vector<glm::vec4> colors;  // the palette; the default one when empty at the first use
  std::vector<Ref<Image>> Bars;   // the two working bars, made at the first use
  int colorIndex = 0;           // palette index of the current segment
  float percent = 0.0f;         // fill of the current segment
  int BarIndex = 0;             // which working bar shows the current segment
  bool preseted = false;
  int current = -1;             // the count last shown

  // Shows `num`; `smooth` animates the fill over fillTime. The same count again does nothing.
  void Set(int num, bool smooth);
  // The first-use set-up (once).
  void PreSet();
  void ColorIndex(int num);
  // Wraps around the palette: -1 is the last colour.
  glm::vec4 GetColor(int index) const;

  static const std::vector<glm::vec4>& DefaultPalette();

  void Fields(FieldVisitor& f) override;
};
