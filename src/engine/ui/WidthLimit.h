// WidthLimit: a node stretched across its parent (anchors 0 to 1 across) keeps `margin` canvas
// units clear on each side but grows no wider than `maxWidth`, centred: a bar authored for a
// phone held upright keeps that width, and so stays readable, on a landscape screen.
#pragma once

#include "engine/Component.h"

class WidthLimit final : public Component {
 public:
  float maxWidth = 1000.0f;  // canvas units
  float margin = 40.0f;      // canvas units kept clear on each side

  // Sets the node's width for its parent's current width.
  void Apply();

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Fields(FieldVisitor& f) override;
};
