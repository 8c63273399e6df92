// FitInSafeArea: scales a panel down (never up) so that it lies whole inside the screen's safe
// area with a margin, where it stands: a panel authored for a 9:16 phone keeps its look there
// and shrinks on a narrower or shorter screen instead of running off it. Its scale is its own:
// nothing else may animate the node's scale, so the panel's opening ease lives here too: each
// time it is shown it grows from kOpenFrom of its fitted size to the whole in kOpenTime seconds
// (unscaled time), never past it.
#pragma once

#include "engine/Component.h"

class FitInSafeArea final : public Component {
 public:
  float margin = 20.0f;  // canvas units kept clear between the panel and the safe area's edges

  // Sets the node's scale for the current screen and the panel's current place.
  void Apply();

  void OnEnable() override;
  void LateUpdate() override { Apply(); }
  void Fields(FieldVisitor& f) override;

  static constexpr float kOpenFrom = 0.9f;
  static constexpr float kOpenTime = 0.18f;

 private:
  double openedAt_ = -1.0;  // unscaled time of the last showing
};
