// The goal banner's reflected fields.
#include "meta/SettlementGoalScreen.h"

#include "engine/Reflection.h"
#include "engine/ui/RichTextLabel.h"

void SettlementGoalScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("txt", txt);
}
