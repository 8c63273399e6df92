// Canvas: covering the screen and scaling canvas units to pixels.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

float Canvas::ScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
  if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  // Blending the logarithms keeps a screen twice as wide and half as high at scale 1 for 0.5.
  float byWidth = std::log2(screen.x / reference.x);
  float byHeight = std::log2(screen.y / reference.y);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::ScreenSize() const {
  const Screen& screen = engine().System<Screen>();
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

float Canvas::scaleFactor() const { return ScaleFactor(ScreenSize(), referenceResolution, matchWidthOrHeight); }

glm::vec2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

void Canvas::Layout() {
  RectTransform& rt = rectTransform();
  if (!isRootCanvas()) {
    rt.drivenByCanvas_ = false;
    rt.LayoutSubtree();
    return;
  }
  glm::vec2 screen = ScreenSize();
  float scale = scaleFactor();
  rt.drivenByCanvas_ = true;
  rt.anchorMin_ = rt.anchorMax_ = glm::vec2(0.0f);
  rt.pivot_ = glm::vec2(0.5f);
  rt.sizeDelta_ = screen / scale;
  rt.anchoredPosition_ = screen * 0.5f;
  Transform& t = transform();
  glm::vec3 centre(screen * 0.5f, 0.0f);
  if (t.position() != centre) t.SetPosition(centre);
  if (t.localScale() != glm::vec3(scale)) t.SetLocalScale(glm::vec3(scale));
  rt.LayoutChildren(rt.sizeDelta_);
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
  engine().System<UISystem>().Add(*this);
  engine().System<EventSystem>();  // a canvas can be clicked from its first frame
  Layout();
}

void Canvas::OnDisable() {
  // NOTE: no RectTransform::Of here: the object may be on its way out and take no new component.
  if (auto* rt = GetComponent<RectTransform>()) rt->drivenByCanvas_ = false;
  engine().System<UISystem>().Remove(*this);
}

void Canvas::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("referenceResolution", referenceResolution);
  f("matchWidthOrHeight", matchWidthOrHeight);
  f("sortingOrder", sortingOrder);
}
