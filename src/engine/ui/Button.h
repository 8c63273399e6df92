// Button: calls its click listeners when the pointer goes down and up on it while it is active
// and interactable (its own flag and every canvas group above). It needs a raycast-target
// graphic on its object or below it to be hit.
#pragma once

#include "engine/Component.h"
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
  void OnDisable() override { pressed_ = false; }
  void Fields(FieldVisitor& f) override;

 private:
  bool pressed_ = false;
};
