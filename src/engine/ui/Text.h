// Text: a plain UI label (a counter, a button caption). Its characters are drawn as they are:
// tags show literally; RichTextLabel reads them.
// NOTE: unlike images, texts let the pointer through by default (`raycastTarget` false), so a
// caption never takes a press from the button under it and a floating "+1" never stops a drag.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36.0f;  // points: canvas units of the line height
  TextAnchor alignment = TextAnchor::UpperLeft;

  Text() { raycastTarget = false; }
  void Fields(FieldVisitor& f) override;
};
