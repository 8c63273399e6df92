// FitInSafeArea: the largest scale up to 1 that keeps the panel inside the safe area.
#include "engine/ui/FitInSafeArea.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/Screen.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kSmallestScale = 0.05f;  // a screen too small for any panel still shows a speck of it
}

void FitInSafeArea::Apply() {
  const Screen& screen = engine().System<Screen>();
  const Screen::PixelRect area = screen.safeArea();
  const float height = static_cast<float>(screen.height());
  Transform& t = transform();
  // Pixels per canvas unit where the panel stands, before its own scale.
  float pixelsPerUnit = 1.0f;
  if (const Transform* parent = t.parent())
    pixelsPerUnit = glm::length(parent->TransformPoint({1.0f, 0.0f, 0.0f}) - parent->TransformPoint(glm::vec3(0.0f)));
  RectTransform& rt = RectTransform::Of(gameObject());
  const glm::vec2 size = rt.size() * pixelsPerUnit;
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const glm::vec2 at(t.position());  // the pivot, pixels from the bottom left
  const glm::vec2 below = rt.pivot() * size, above = (glm::vec2(1.0f) - rt.pivot()) * size;
  const float m = margin * pixelsPerUnit;
  const float left = static_cast<float>(area.x) + m, right = static_cast<float>(area.x + area.width) - m;
  const float bottom = height - static_cast<float>(area.y + area.height) + m, top = height - static_cast<float>(area.y) - m;
  float scale = 1.0f;
  if (below.x > 0.0f) scale = std::min(scale, (at.x - left) / below.x);
  if (above.x > 0.0f) scale = std::min(scale, (right - at.x) / above.x);
  if (below.y > 0.0f) scale = std::min(scale, (at.y - bottom) / below.y);
  if (above.y > 0.0f) scale = std::min(scale, (top - at.y) / above.y);
  scale = std::max(scale, kSmallestScale);
  const float opened = static_cast<float>((engine().time().unscaledTime() - openedAt_) / kOpenTime);
  scale *= kOpenFrom + (1.0f - kOpenFrom) * Ease(EaseType::OutCubic, opened);
  if (t.localScale() != glm::vec3(scale)) t.SetLocalScale(glm::vec3(scale));
}

void FitInSafeArea::OnEnable() {
  openedAt_ = engine().time().unscaledTime();
  Apply();
}

void FitInSafeArea::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("margin", margin);
}
