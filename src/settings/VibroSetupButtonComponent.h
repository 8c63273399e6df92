// VibroSetupButtonComponent: one named haptic pulse: its kind, cooldown and timer, and the row
// of the developer panel that shows them with buttons to change the kind and the cooldown while
// the game runs (changes are not stored).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/haptics/HapticKind.h"

class Button;
class Text;

class VibroSetupButtonComponent : public Component {
 public:
  std::string vibroName;
  HapticKind type = HapticKind::LightImpact;
  float timer = 0;  // time left before the name can pulse again
  Ref<Text> vibroNameText;
  Ref<Text> CDText;
  Ref<Button> changeType;
  Ref<Button> CDPlus;
  Ref<Button> CDMinus;
  float CD = 0;

  // One pulse of `type` unless the cooldown is running; a request during it is dropped.
  void Vibro();
  // Sets the cooldown, connects the row's buttons, writes the texts.
  void Prestart(float cd);
  // The next kind (after None, Selection again), played at once whatever the switches say.
  void ChangeType();
  void Texts();
  void PlusCD();
  void MinusCD();

  void Fields(FieldVisitor& f) override;
};
