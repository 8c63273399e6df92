// TutorialArrow2DComponent: the UI arrow that sits on the button the player has to press. The
// tutorial sets `target` each frame; with none the picture is hidden. The arrow draws in the
// hints' layer, or in its target's when that is higher (a button on an open panel), so that
// the panel does not cover it.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class TutorialArrow2DComponent : public Component {
 public:
  Ref<Transform> target;
  Ref<GameObject> uiArrow;  // the picture: the first child, found at start

  void Start() override;
  void Update() override;
  void Fields(FieldVisitor& f) override;
};
