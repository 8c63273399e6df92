// VibroPanelComponent: the root of the haptics developer panel, whose children are the rows of
// the named pulses. Hidden until Hide() toggles it (the cheats panel has a button for that).
#pragma once

#include "engine/Component.h"

class VibroPanelComponent : public Component {
 public:
  bool show = false;

  // Shows a hidden panel, hides a shown one.
  void Hide();

  void Awake() override;
  void Fields(FieldVisitor& f) override;
};
