// FitInSafeArea: scales a panel down (never up) so that it lies whole inside the screen's safe
// area with a margin, where it stands: a panel authored for a 9:16 phone keeps its look there
// and shrinks on a narrower or shorter screen instead of running off it. Its scale is its own:
// nothing else may animate the node's scale.
#pragma once

#include "engine/Component.h"

class FitInSafeArea final : public Component {
 public:
  float margin = 20.0f;  // canvas units kept clear between the panel and the safe area's edges

  // Sets the node's scale for the current screen and the panel's current place.
  void Apply();

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Fields(FieldVisitor& f) override;
};
