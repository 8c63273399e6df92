// CellProgressBarComponent: a count shown on a fixed row of cells. The first cells take the next
// palette colour over the current one; after a full row the next lap begins in that colour.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/Component.h"

class Image;

class CellProgressBarComponent : public Component {
 public:
  std::vector<Ref<Image>> ImageCells;  // one per cell
  bool usePresetColors = true;
  std::vector<glm::vec4> colors;
  int testNum = 0;                     // the count Test shows
  bool started = false;

  void Start() override;
  void Set(int num);
  // Authoring check: Set(testNum).
  void Test() { Set(testNum); }

  static const std::vector<glm::vec4>& PresetPalette();

  void Fields(FieldVisitor& f) override;
};
