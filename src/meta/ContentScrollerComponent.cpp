// The drag scroller of a vertical list.
#include "meta/ContentScrollerComponent.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

// Moves a list by the pointer's travel while it is held. A press measures the content and fixes
// the scroll limit, later frames shift the rect, and a release or Back ends the drag. Update waits
// until Start has found the rect.
void ContentScrollerComponent::Start() {
  _rect = &RectTransform::Of(gameObject());
  if (auto* layout = GetComponent<VerticalLayoutGroup>()) _spacing = layout->spacing;
  _windowHeight = _rect->size().y;
}

void ContentScrollerComponent::Update() {
  if (!_rect) return;
  const Input& input = engine().System<Input>();
  const float pointerY = input.pointerPosition().y;
  if (input.pointerWentDown()) {
    _touchedY = pointerY;
    _touched = true;
    const auto& children = transform().children();
    // A height set in the scene wins; 0 means it is measured once, from the first child, which
    // then stands for all rows.
    if (_childHeight == 0 && !children.empty())
      _childHeight = RectTransform::Of(children.front()->gameObject()).size().y;
    // Ten rows of 100 with spacing 10 in a window of 600 give 110 * 10 - 600 = 500. A list shorter
    // than its window gives 0 and stays put.
    _maxHeight =
        std::max(0.0f, (_childHeight + _spacing) * static_cast<float>(children.size()) - _windowHeight);
  } else if (input.pointerWentUp()) {
    _touched = false;
  } else if (_touched) {
    const float y = _rect->anchoredPosition().y;
    // Pointer y rising by 10 raises the content by 20. The clamp holds it at both ends.
    _rect->SetAnchoredPosition({0.0f, std::clamp(y - (_touchedY - pointerY) * 2.0f, 0.0f, _maxHeight)});
    // The next frame measures from here, so each step covers one frame's movement only.
    _touchedY = pointerY;
  }
}

void ContentScrollerComponent::Back() {
  if (_rect) _rect->SetAnchoredPosition({0.0f, 0.0f});
  // Ends a drag in progress; otherwise a held pointer would pull the list away from the top again.
  _touched = false;
}

void ContentScrollerComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("_childHeight", _childHeight);
}
