// The screen arrow: drawn above its siblings, moved onto its target button each frame.
#include "tutorial/TutorialArrow2DComponent.h"

#include "engine/Reflection.h"

void TutorialArrow2DComponent::Start() {
  if (transform().childCount() > 0) uiArrow = &transform().GetChild(0)->gameObject();
  transform().SetAsLastSibling();
}

void TutorialArrow2DComponent::Update() {
  if (!target) {
    if (uiArrow && uiArrow->activeSelf()) uiArrow->SetActive(false);
    return;
  }
  if (uiArrow && !uiArrow->activeSelf()) uiArrow->SetActive(true);
  transform().SetPosition(target->position());
}

void TutorialArrow2DComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("target", target);
  f("uiArrow", uiArrow);
}
