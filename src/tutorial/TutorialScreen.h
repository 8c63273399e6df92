// TutorialScreen: the tutorial's panel; its label shows the current one-line instruction.
#pragma once

#include "engine/Component.h"

class RichTextLabel;

class TutorialScreen : public Component {
 public:
  Ref<RichTextLabel> txt;

  void Fields(FieldVisitor& f) override;
};
