// RichTextLabel: a UI label whose text carries rich-text tags (icons, colours, line breaks; see
// RichText.h). Game code writes `text` as for a plain Text; the runs are parsed again when the
// text or the font size has changed since they were last read.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

class RichTextLabel final : public Text {
 public:
  const std::vector<TextRun>& runs() const;

 private:
  mutable std::vector<TextRun> runs_;
  mutable std::string parsedText_;
  mutable float parsedSize_ = 0.0f;
  mutable bool parsed_ = false;
};
