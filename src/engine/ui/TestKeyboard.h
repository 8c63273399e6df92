// TestKeyboard: a keyboard backend for tests and the autoplay bot: it types into the on-screen
// keyboard directly instead of drawing keys, and remembers how often the keyboard was shown.
#pragma once

#include <string_view>

#include "engine/ui/ScreenKeyboard.h"

class TestKeyboard final : public KeyboardBackend {
 public:
  // Becomes the keyboard's backend until destroyed.
  explicit TestKeyboard(ScreenKeyboard& keyboard);
  ~TestKeyboard() override;
  TestKeyboard(const TestKeyboard&) = delete;
  TestKeyboard& operator=(const TestKeyboard&) = delete;

  // Each is false, and does nothing, while the keyboard is not shown: no key to press.
  bool TypeText(std::string_view characters);
  bool PressBackspace();
  bool PressDone();
  bool PressCancel();

  bool showing() const { return keyboard_->visible(); }
  int timesShown() const { return timesShown_; }

  void Shown(ScreenKeyboard&) override { ++timesShown_; }
  void Hidden(ScreenKeyboard&) override {}

 private:
  ScreenKeyboard* keyboard_;
  int timesShown_ = 0;
};
