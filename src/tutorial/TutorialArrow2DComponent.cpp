// The screen arrow: drawn above its siblings, moved onto its target button each frame.
#include "tutorial/TutorialArrow2DComponent.h"

#include <algorithm>

#include "engine/Reflection.h"
#include "engine/ui/UiGroup.h"

void TutorialArrow2DComponent::Start() {
  if (transform().childCount() > 0) uiArrow = &transform().GetChild(0)->gameObject();
  transform().SetAsLastSibling();
}

void TutorialArrow2DComponent::Update() {
  auto* group = gameObject().GetComponent<UiGroup>();
  if (!target) {
    // Only the picture is switched off, never this component's own object, so Update() keeps
    // running and can show it again when a target arrives.
    if (uiArrow && uiArrow->activeSelf()) uiArrow->SetActive(false);
    if (group) group->layer = UiLayer::Hint;
    return;
  }
  if (uiArrow && !uiArrow->activeSelf()) uiArrow->SetActive(true);
  transform().SetPosition(target->position());
  // Taken anew each frame, so the arrow rises with a target in a higher layer and never drops
  // below Hint.
  if (group) group->layer = std::max(UiLayer::Hint, UiGroup::Of(*target).layer);
}

void TutorialArrow2DComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("target", target);
  f("uiArrow", uiArrow);
}
