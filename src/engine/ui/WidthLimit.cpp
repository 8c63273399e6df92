// WidthLimit: the stretched node's size delta from its parent's width.
#include "engine/ui/WidthLimit.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/ui/RectTransform.h"

// Turns the wanted width into a size delta, which counts from the span between the anchors; the
// height is kept.
void WidthLimit::Apply() {
  RectTransform& rt = RectTransform::Of(gameObject());
  const Transform* parent = transform().parent();
  if (!parent) return;
  auto* frame = parent->gameObject().GetComponent<RectTransform>();
  if (!frame) return;
  const float span = frame->size().x * (rt.anchorMax().x - rt.anchorMin().x);
  // Anchored 0 to 1 with the defaults, a 1920 wide parent gives width 1000 and delta -920, an 800
  // wide one 720 and -80. The inner max keeps clamp's upper bound from falling below its lower
  // one.
  const float width = std::clamp(span - 2.0f * margin, 0.0f, std::max(maxWidth, 0.0f));
  const glm::vec2 delta(width - span, rt.sizeDelta().y);
  if (rt.sizeDelta() != delta) rt.SetSizeDelta(delta);
}

void WidthLimit::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("maxWidth", maxWidth);
  f("margin", margin);
}
