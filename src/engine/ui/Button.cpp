// Button: press state and the click.
#include "engine/ui/Button.h"

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/audio/Audio.h"
#include "engine/ui/CanvasGroup.h"

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(transform()); }

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  engine().System<Audio>().Play(SoundEffect::Button);
  onClick.Invoke();
}

void Button::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("interactable", interactable);
}
