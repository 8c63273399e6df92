// The on-screen keyboard through its test backend: open with a layout, type, confirm, cancel.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/TestKeyboard.h"

namespace {

// Drives the keyboard system through a test backend that stands for the user's key presses, and
// reads status and text back from the system. Typing is refused unless the keyboard is open, and
// each way of closing leaves its own status: done, cancelled or hidden.
TEST(ScreenKeyboard, NumberPadTakesDigitsUntilDone) {
  Engine engine;
  ScreenKeyboard& keyboard = engine.System<ScreenKeyboard>();
  TestKeyboard keys(keyboard);
  EXPECT_EQ(KeyboardStatus::Hidden, keyboard.status());
  EXPECT_FALSE(keys.TypeText("1")) << "nothing to type on before it opens";

  keyboard.Open("", KeyboardLayout::NumberPad);
  EXPECT_TRUE(keyboard.visible());
  EXPECT_EQ(1, keys.timesShown());
  EXPECT_TRUE(keys.TypeText("29a1 6"));  // a number pad has no letters or spaces
  EXPECT_EQ("2916", keyboard.text());
  keys.PressBackspace();
  keys.TypeText("7");
  EXPECT_EQ("2917", keyboard.text());

  EXPECT_TRUE(keys.PressDone());
  EXPECT_EQ(KeyboardStatus::Done, keyboard.status());
  EXPECT_FALSE(keyboard.visible());
  EXPECT_EQ("2917", keyboard.text()) << "the text stays readable after done";
  EXPECT_FALSE(keys.TypeText("1"));
  EXPECT_EQ("2917", keyboard.text());
}

TEST(ScreenKeyboard, CancelCloseAndLimits) {
  Engine engine;
  ScreenKeyboard& keyboard = engine.System<ScreenKeyboard>();
  TestKeyboard keys(keyboard);

  keyboard.Open("ab", KeyboardLayout::Default, 4);
  // With room for four characters, c and d fit after "ab" and the é is dropped.
  keys.TypeText("cdé");  // the limit counts characters, not bytes
  EXPECT_EQ("abcd", keyboard.text());
  keys.PressBackspace();
  keys.TypeText("é");
  // Four characters but five bytes in UTF-8; the next backspace must remove both bytes of the é.
  EXPECT_EQ("abcé", keyboard.text());
  keys.PressBackspace();
  EXPECT_EQ("abc", keyboard.text());
  keys.PressCancel();
  EXPECT_EQ(KeyboardStatus::Canceled, keyboard.status());

  keyboard.Open("", KeyboardLayout::NumberPad);
  EXPECT_EQ("", keyboard.text());
  // The count runs on over both openings of the same backend.
  EXPECT_EQ(2, keys.timesShown());
  keyboard.Close();  // closed by the game
  EXPECT_EQ(KeyboardStatus::Hidden, keyboard.status());
  EXPECT_FALSE(keys.showing());
}

TEST(ScreenKeyboard, WorksWithoutABackendAndForgetsOneThatIsGone) {
  Engine engine;
  ScreenKeyboard& keyboard = engine.System<ScreenKeyboard>();
  {
    // The backend dies at the end of this block, so the keyboard must let go of its pointer or
    // later calls would use a destroyed object.
    TestKeyboard keys(keyboard);
    EXPECT_EQ(&keys, keyboard.backend());
  }
  EXPECT_EQ(nullptr, keyboard.backend());
  keyboard.Open("12", KeyboardLayout::NumberPad);
  keyboard.Type("3");
  EXPECT_EQ("123", keyboard.text());
}

}  // namespace
