// OutsideEnviromentComponent: a piece of scenery that swaps its snowy model for a thawed one when
// a campfire's warm area reaches it, together with any resource nodes it carries.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

class OutsideEnviromentComponent : public Component {
 public:
  Ref<Transform> model;     // the cold model
  Ref<Transform> modelHot;  // the warm model, hidden at the first frame
  bool hot = false;
  bool fix = false;  // the level tool leaves this object's scale and rotation alone

  void Start() override;
  void SetHot();

  void Fields(FieldVisitor& f) override;
};
