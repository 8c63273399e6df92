// Button: calls its click listeners when the pointer goes down and up on it while it is active
// and interactable (its own flag and every canvas group above). It needs a raycast-target
// graphic on its object or below it to be hit. A click squashes it and springs it back (on
// unscaled time, so it answers while the game is paused too); the squash starts after the click
// is decided, so a finger near the edge never slips off a shrunken button.
#pragma once

#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  bool interactable = true;
  UIEvent onClick;

  bool IsInteractable() const;
  // Held down by the pointer now (for a pressed look).
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void OnDisable() override;
  void Fields(FieldVisitor& f) override;

  static constexpr float kClickSquash = -0.12f;  // of the button's scale
  static constexpr float kClickTime = 0.25f;

 private:
  bool pressed_ = false;
  TweenHandle clickTween_;  // only this one is stopped: other tweens may move the button too
};
