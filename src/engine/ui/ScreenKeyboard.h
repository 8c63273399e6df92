// ScreenKeyboard: the on-screen keyboard (a number pad for an access code). Game code opens it
// with a layout and a starting text, polls its text and status each frame, and closes it.
// What the player sees and types on is a backend: the window's drawn keypad, or TestKeyboard in
// tests and for the autoplay bot. Without a backend the keyboard opens and simply gets no keys.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/EngineSystem.h"
#include "engine/EnumNames.h"

enum class KeyboardLayout { Default, NumberPad };
ENUM_NAMES(KeyboardLayout, Default, NumberPad)

// Hidden: never opened, or closed by code. Visible: open for typing. Done / Canceled: the player
// confirmed or dismissed it (it is hidden then too; the text stays readable).
enum class KeyboardStatus { Hidden, Visible, Done, Canceled };
ENUM_NAMES(KeyboardStatus, Hidden, Visible, Done, Canceled)

class ScreenKeyboard;

// Shows the keyboard to the player and feeds the keys back through ScreenKeyboard's keypad side.
class KeyboardBackend {
 public:
  virtual ~KeyboardBackend() = default;
  // The keyboard opened (or was opened again with a new text or layout): show it.
  virtual void Shown(ScreenKeyboard& keyboard) = 0;
  // It closed: by code, or because the player pressed done or cancel.
  virtual void Hidden(ScreenKeyboard& keyboard) = 0;
};

class ScreenKeyboard : public EngineSystem {
 public:
  // Game side. `characterLimit` 0 means no limit.
  void Open(std::string text = {}, KeyboardLayout layout = KeyboardLayout::Default, size_t characterLimit = 0);
  void Close();
  bool visible() const { return status_ == KeyboardStatus::Visible; }
  KeyboardStatus status() const { return status_; }
  const std::string& text() const { return text_; }
  KeyboardLayout layout() const { return layout_; }
  size_t characterLimit() const { return characterLimit_; }

  // Keypad side: what a backend calls while the keyboard is visible (ignored otherwise).
  // Characters the layout does not offer (anything but digits on the number pad) are dropped,
  // as are those beyond the limit.
  void Type(std::string_view characters);
  void Backspace();
  void Submit();
  void Cancel();

  void SetBackend(KeyboardBackend* backend) { backend_ = backend; }
  KeyboardBackend* backend() const { return backend_; }

 private:
  void Hide(KeyboardStatus status);

  KeyboardBackend* backend_ = nullptr;
  std::string text_;
  KeyboardLayout layout_ = KeyboardLayout::Default;
  size_t characterLimit_ = 0;
  KeyboardStatus status_ = KeyboardStatus::Hidden;
};
