// AwayCreditScreen: the panel that tells what the workers gathered while the game was closed,
// with the button that puts it into the storage pile.
#pragma once

#include <string>

#include "engine/Component.h"

class Button;
class Text;

class AwayCreditScreen : public Component {
 public:
  Ref<Text> message;
  Ref<Button> collect;

  void Show(const std::string& text);
  void Hide();

  void Fields(FieldVisitor& f) override;
};
