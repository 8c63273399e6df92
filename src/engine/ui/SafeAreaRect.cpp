// SafeAreaRect: anchoring a node to the safe area.
#include "engine/ui/SafeAreaRect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeAreaRect::Apply() {
  const Screen& screen = engine().System<Screen>();
  const Screen::PixelRect area = screen.safeArea();
  const glm::vec2 size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  // The safe area is measured from the top left; anchors from the bottom left.
  const glm::vec2 min(area.x / size.x, (size.y - static_cast<float>(area.y + area.height)) / size.y);
  const glm::vec2 max(static_cast<float>(area.x + area.width) / size.x, (size.y - static_cast<float>(area.y)) / size.y);
  RectTransform& rt = RectTransform::Of(gameObject());
  if (rt.anchorMin() != min || rt.anchorMax() != max) rt.SetAnchors(min, max);
}
