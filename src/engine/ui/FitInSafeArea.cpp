// FitInSafeArea: the largest scale up to 1 that keeps the panel inside the safe area, times the
// panel's open or close ease.
#include "engine/ui/FitInSafeArea.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Screen.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {
constexpr float kSmallestScale = 0.05f;  // a screen too small for any panel still shows a speck of it

// The scale that fits the panel where it stands, or 0 when it has no size to fit.
float FittedScale(const Screen& screen, const Transform& t, RectTransform& rt, float margin) {
  const Screen::PixelRect area = screen.safeArea();
  const float height = static_cast<float>(screen.height());
  // Pixels per canvas unit where the panel stands, before its own scale.
  float pixelsPerUnit = 1.0f;
  if (const Transform* parent = t.parent())
    pixelsPerUnit = glm::length(parent->TransformPoint({1.0f, 0.0f, 0.0f}) - parent->TransformPoint(glm::vec3(0.0f)));
  const glm::vec2 size = rt.size() * pixelsPerUnit;
  if (size.x <= 0.0f || size.y <= 0.0f) return 0.0f;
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
  return std::max(scale, kSmallestScale);
}
}  // namespace

void FitInSafeArea::Apply() {
  Transform& t = transform();
  const Look look = Now();
  if (float fit = FittedScale(engine().System<Screen>(), t, RectTransform::Of(gameObject()), margin); fit > 0.0f) {
    const glm::vec3 scale(fit * look.scale);
    if (t.localScale() != scale) t.SetLocalScale(scale);
  }
  if (!faded_) return;
  if (closing() || look.alpha < 1.0f) engine().System<UISystem>().SetFade(*faded_, *this, look.alpha);
  else EndFade();  // shown again and faded back in
}

FitInSafeArea::Look FitInSafeArea::Now() const {
  if (closing()) return {glm::mix(from_.scale, kOpenFrom, closed_), from_.alpha * (1.0f - closed_)};
  const float opened = static_cast<float>((engine().time().unscaledTime() - openedAt_) / kOpenTime);
  const float t = Ease(EaseType::OutCubic, opened);
  return {glm::mix(from_.scale, 1.0f, t), glm::mix(from_.alpha, 1.0f, t)};
}

void FitInSafeArea::OnEnable() {
  // Shown again while it fades out: the open starts from where the close has got to.
  from_ = closing() ? Now() : Look{};
  closeEase_.Kill();
  openedAt_ = engine().time().unscaledTime();
  shownBefore_ = engine().System<UISystem>().framesEnded();
  Apply();
}

void FitInSafeArea::OnDisable() {
  // The node switched off to hide the panel; none when this component itself was switched off
  // or its tree is being destroyed (every node still active then).
  GameObject* hiddenBy = nullptr;
  for (Transform* t = &transform(); t && !hiddenBy; t = t->parent())
    if (!t->gameObject().activeSelf()) hiddenBy = &t->gameObject();
  UISystem& ui = engine().System<UISystem>();
  if (!hiddenBy || ui.framesEnded() == shownBefore_) {  // nothing to ease, or never drawn
    EndFade();
    return;
  }
  from_ = Now();
  closed_ = 0.0f;
  if (faded_.get() != hiddenBy) EndFade();
  faded_ = hiddenBy;
  ui.SetFade(*hiddenBy, *this, from_.alpha);
  closeEase_ = engine()
                   .System<TweenManager>()
                   .To<float>(
                       *this, [this] { return closed_; },
                       [this](float progress) {
                         closed_ = progress;
                         Apply();
                       },
                       1.0f, kCloseTime)
                   .SetEase(EaseType::OutQuad)
                   .SetUpdate(true)
                   .OnComplete([this] { EndFade(); });
}

void FitInSafeArea::EndFade() {
  if (faded_) engine().System<UISystem>().EndFade(*faded_, *this);
  faded_.reset();
}

void FitInSafeArea::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("margin", margin);
}
