// ScreenShade: the root canvas's rectangle, drawn and hit.
#include "engine/ui/ScreenShade.h"

#include <glm/common.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Takes the upright box around the root canvas's four world corners, so drawing size and hit test
// ignore this node's own rectangle, which serves only when there is no canvas.
void ScreenShade::Corners(glm::vec2& lo, glm::vec2& hi) const {
  const Canvas* root = canvas();
  const RectTransform& rt = root ? root->rectTransform() : rectTransform();
  auto c = rt.GetWorldCorners();
  // Starting from a real corner keeps the origin from being drawn into the box.
  lo = hi = glm::vec2(c[0]);
  for (const auto& p : c) {
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
}

bool ScreenShade::ContainsScreenPoint(glm::vec2 point) const {
  glm::vec2 lo, hi;
  Corners(lo, hi);
  return point.x >= lo.x && point.y >= lo.y && point.x <= hi.x && point.y <= hi.y;
}
