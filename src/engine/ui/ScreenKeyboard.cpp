// ScreenKeyboard: the keyboard's state, whichever backend shows it.
#include "engine/ui/ScreenKeyboard.h"

namespace {
// In UTF-8 the bytes after a character's first have the top bits 10: é is C3 A9, and only A9
// matches.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CharacterCount(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuationByte(c)) ++n;
  return n;
}
}  // namespace

void ScreenKeyboard::Open(std::string text, KeyboardLayout layout, size_t characterLimit) {
  text_ = std::move(text);
  layout_ = layout;
  characterLimit_ = characterLimit;
  status_ = KeyboardStatus::Visible;
  // Called last, so the backend can read the new text and layout. The starting text is not cut to
  // the limit.
  if (backend_) backend_->Shown(*this);
}

void ScreenKeyboard::Close() {
  // Keeps a Done or Canceled status from being overwritten.
  if (!visible()) return;
  Hide(KeyboardStatus::Hidden);
}

void ScreenKeyboard::Hide(KeyboardStatus status) {
  // Set first, so the backend already sees visible() as false.
  status_ = status;
  if (backend_) backend_->Hidden(*this);
}

void ScreenKeyboard::Type(std::string_view characters) {
  if (!visible()) return;
  size_t count = CharacterCount(text_);
  for (size_t i = 0; i < characters.size();) {
    size_t end = i + 1;
    while (end < characters.size() && IsContinuationByte(characters[end])) ++end;
    // One whole character, so its bytes are taken or dropped together.
    std::string_view one = characters.substr(i, end - i);
    i = end;
    // The default layout drops control characters below 0x20, such as a newline.
    bool offered = layout_ == KeyboardLayout::NumberPad
                       ? one.size() == 1 && one[0] >= '0' && one[0] <= '9'
                       : one.size() > 1 || static_cast<unsigned char>(one[0]) >= 0x20;
    if (!offered || (characterLimit_ > 0 && count >= characterLimit_)) continue;
    text_ += one;
    ++count;
  }
}

void ScreenKeyboard::Backspace() {
  if (!visible() || text_.empty()) return;
  // Steps back to the character's first byte, so no partial character remains.
  size_t end = text_.size() - 1;
  while (end > 0 && IsContinuationByte(text_[end])) --end;
  text_.erase(end);
}

void ScreenKeyboard::Submit() {
  if (visible()) Hide(KeyboardStatus::Done);
}

void ScreenKeyboard::Cancel() {
  if (visible()) Hide(KeyboardStatus::Canceled);
}
