// Button: press state and the click.
#include "engine/ui/Button.h"

#include "engine/Reflection.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"

// Pointer down and up only maintain pressed_, which the click never consults: OnPointerClick
// checks the component and its canvas groups again, so a button locked between press and release
// does not fire.
bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(transform()); }

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A squash still running settles first, so the button never creeps from its own scale.
  clickTween_.Kill(true);
  Transform& t = transform();
  clickTween_ = DOPunchScale(t, t.localScale() * kClickSquash, kClickTime, 4, 0.5f).SetUpdate(true);
  onClick.Invoke();
}

void Button::OnDisable() {
  clickTween_.Kill(true);
  pressed_ = false;
}

void Button::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("interactable", interactable);
}
