// FitInSafeArea: scales a panel down (never up) so that it lies whole inside the screen's safe
// area with a margin, where it stands: a panel authored for a 9:16 phone keeps its look there
// and shrinks on a narrower or shorter screen instead of running off it. Its scale is its own:
// nothing else may animate the node's scale, so the panel's eases live here too (unscaled time):
// - shown, it grows from kOpenFrom of its fitted size to the whole in kOpenTime seconds;
// - hidden, it is closed at once for the game (no input, not open for anything that asks, not
//   in the UI dump), but the window goes on drawing it for kCloseTime seconds as it shrinks back
//   to kOpenFrom and fades out (a UISystem fade, owned by this component);
// - shown again while it fades, it turns back from the size and alpha it has reached.
// A panel hidden before it was ever drawn (switched off while the scene starts), or going with
// its tree, just goes.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

class FitInSafeArea final : public Component {
 public:
  float margin = 20.0f;  // canvas units kept clear between the panel and the safe area's edges

  // Sets the node's scale for the current screen, the panel's current place and its ease.
  void Apply();
  // Hidden and still drawn: easing closed.
  bool closing() const { return static_cast<bool>(closeEase_); }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { Apply(); }
  void Fields(FieldVisitor& f) override;

  static constexpr float kOpenFrom = 0.9f;
  static constexpr float kOpenTime = 0.18f;
  static constexpr float kCloseTime = 0.12f;

 private:
  // How an ease shows the panel: a share of its fitted size, and an alpha.
  struct Look {
    float scale = kOpenFrom;  // as it starts to open
    float alpha = 1.0f;
  };
  Look Now() const;
  void EndFade();

  Look from_;                  // the look when the panel was last shown or hidden
  double openedAt_ = -1.0;     // unscaled time of the last showing
  float closed_ = 0.0f;        // eased progress of the close, 0..1, while closing
  TweenHandle closeEase_;      // steps the close while the panel is inactive
  Ref<GameObject> faded_;      // the node of this panel's fade: the one switched off to hide it
  uint64_t shownBefore_ = 0;   // UISystem::framesEnded() when last shown
};
