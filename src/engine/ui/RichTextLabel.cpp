// RichTextLabel: parsing on demand.
#include "engine/ui/RichTextLabel.h"

// A reparse replaces the runs behind an earlier reference, so don't hold one across a text change.
const std::vector<TextRun>& RichTextLabel::runs() const {
  if (!parsed_ || parsedText_ != text || parsedSize_ != fontSize) {
    runs_ = ParseRichText(text, fontSize);
    parsedText_ = text;
    parsedSize_ = fontSize;
    parsed_ = true;
  }
  return runs_;
}
