// ScreenShade: a graphic that covers the whole screen whatever its node's rectangle: the dim
// drawn behind an open panel. Put it before the panel's own graphics on the panel's node, so
// that it shows and hides with the panel, draws just under it, and, as any graphic does, takes
// the pointer from everything below it (the world and the HUD), since it is hit everywhere.
#pragma once

#include "engine/ui/Graphic.h"

class ScreenShade final : public Graphic {
 public:
  ScreenShade() { color = {0.04f, 0.06f, 0.09f, 0.55f}; }

  // The screen's rectangle in pixels, origin bottom left (the root canvas's own).
  void Corners(glm::vec2& lo, glm::vec2& hi) const;
  bool ContainsScreenPoint(glm::vec2 point) const override;
};
