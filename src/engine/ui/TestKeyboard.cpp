// TestKeyboard: typing into the keyboard from code.
#include "engine/ui/TestKeyboard.h"

// The keyboard must outlive this object, because the destructor still reads it.
TestKeyboard::TestKeyboard(ScreenKeyboard& keyboard) : keyboard_(&keyboard) { keyboard.SetBackend(this); }

TestKeyboard::~TestKeyboard() {
  // Another backend may have been set since; it must stay.
  if (keyboard_->backend() == this) keyboard_->SetBackend(nullptr);
}

bool TestKeyboard::TypeText(std::string_view characters) {
  // True means the keys were pressed; Type may still drop characters.
  if (!showing()) return false;
  keyboard_->Type(characters);
  return true;
}

bool TestKeyboard::PressBackspace() {
  if (!showing()) return false;
  keyboard_->Backspace();
  return true;
}

bool TestKeyboard::PressDone() {
  if (!showing()) return false;
  keyboard_->Submit();
  return true;
}

bool TestKeyboard::PressCancel() {
  if (!showing()) return false;
  keyboard_->Cancel();
  return true;
}
