// Graphic: the shared part of images and texts.
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Graphic::ContainsScreenPoint(glm::vec2 point) const { return rectTransform().ContainsScreenPoint(point); }

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  // The walk goes on past the first match, so the outermost enabled canvas wins; a disabled one is
  // skipped.
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

glm::vec4 Graphic::EffectiveColor() const {
  glm::vec4 c = color;
  // Scales the copy only, so `color` stays as set: alpha 0.5 under groups giving 0.5 is drawn at
  // 0.25.
  c.w *= CanvasGroup::AlphaAt(transform());
  return c;
}

// Called for its side effect: a missing RectTransform is added now, not at first use.
void Graphic::Awake() { RectTransform::Of(gameObject()); }

void Graphic::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("color", color);
  f("raycastTarget", raycastTarget);
}
