// SettlementGoalScreen: the banner of the settlement's goal, where the tutorial's stood: one line
// with the goal and its progress, shown once the tutorial is over.
#pragma once

#include "engine/Component.h"

class RichTextLabel;

class SettlementGoalScreen : public Component {
 public:
  Ref<RichTextLabel> txt;

  void Fields(FieldVisitor& f) override;
};
