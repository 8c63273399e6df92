// The keys the game reads from a hardware keyboard: digits (the cheats code, the UI toggle),
// WASD and the arrows (steering on a desktop), and the few editing and menu keys.
#pragma once

#include "engine/EnumNames.h"

enum class Key {
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  W, A, S, D,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Escape, Return, Backspace, Space,
};
ENUM_NAMES(Key, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, W, A, S, D,
           UpArrow, DownArrow, LeftArrow, RightArrow, Escape, Return, Backspace, Space)

inline constexpr int kKeyCount = static_cast<int>(Key::Space) + 1;

// Digit0 .. Digit9 for 0 .. 9.
constexpr Key DigitKey(int digit) { return static_cast<Key>(static_cast<int>(Key::Digit0) + digit); }
