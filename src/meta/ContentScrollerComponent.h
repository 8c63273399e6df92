// ContentScrollerComponent: drags the content of a vertical list with the finger, twice as far
// as the finger moves, between the top and the end of its children; Back returns to the top.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class RectTransform;

class ContentScrollerComponent : public Component {
 public:
  float _windowHeight = 0;
  float _maxHeight = 0;
  float _spacing = 0;
  float _childHeight = 0;
  bool _touched = false;
  float _touchedY = 0;

  void Back();

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& f) override;

 private:
  Ref<RectTransform> _rect;
};
