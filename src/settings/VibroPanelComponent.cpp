#include "settings/VibroPanelComponent.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"

void VibroPanelComponent::Hide() {
  show = !show;
  gameObject().SetActive(show);
}

void VibroPanelComponent::Awake() {
  // NOTE: Awake also runs when Hide() first activates a panel authored inactive; `show` is
  // already true then, and the panel must stay up.
  if (!show) gameObject().SetActive(false);
}

void VibroPanelComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("show", show);
}
