// The drawn number pad: its keys, clicks that type, the hardware keys, and taking the pointer
// only while it shows.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include "engine/Engine.h"
#include "engine/render/KeypadOverlay.h"
#include "engine/render/TestAtlas.h"
#include "engine/render/UiMesh.h"

namespace {

// Sends pointer and key events into a KeypadOverlay and reads the outcome from the text and status
// of the ScreenKeyboard it is bound to. Opening the keyboard makes the pad visible, and submitting
// hides it again. What the pad's event methods return tells whether the pad took the event or left
// it to the game. Key positions are computed from this one portrait size, so the same size goes
// into the pointer calls.
const glm::vec2 kScreen(540, 960);

// Member order matters: the keyboard comes from the engine and the pad is built on the keyboard.
// Destruction runs backwards, so the pad lets go of the keyboard while the engine still exists.
class KeypadOverlayTest : public ::testing::Test {
 protected:
  Engine engine;
  ScreenKeyboard& keyboard = engine.System<ScreenKeyboard>();
  KeypadOverlay pad{keyboard};
  std::vector<KeypadOverlay::KeyCap> keys = KeypadOverlay::Layout(kScreen);

  glm::vec2 Centre(const std::string& label) const {
    for (const auto& k : keys)
      if (k.label == label) return k.rect.center();
    // ADD_FAILURE marks the test as failed but carries on, because a fatal assertion cannot be
    // used in a function that returns a value.
    ADD_FAILURE() << "no key " << label;
    return {};
  }
  void Click(const std::string& label) {
    EXPECT_TRUE(pad.PointerDown(Centre(label), kScreen));
    EXPECT_TRUE(pad.PointerUp(Centre(label), kScreen));
  }
};

TEST_F(KeypadOverlayTest, LaysOutTwelveKeysAndCancelInsideThePanel) {
  ASSERT_EQ(keys.size(), 13u);
  Rect panel = KeypadOverlay::PanelRect(kScreen);
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(panel.Contains(keys[i].rect.min) && panel.Contains(keys[i].rect.max())) << keys[i].label;
    EXPECT_GT(keys[i].rect.size.x, 40.0f) << "big enough for a finger";
    for (size_t j = i + 1; j < keys.size(); ++j) {
      const Rect &a = keys[i].rect, &b = keys[j].rect;
      // Two rectangles are apart when one ends before the other begins on at least one axis; with
      // <=, keys that share an edge still count as apart.
      bool apart = a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y || b.max().y <= a.min.y;
      EXPECT_TRUE(apart) << keys[i].label << " overlaps " << keys[j].label;
    }
  }
  // y grows upwards here, so a height just under kScreen.y is the top edge; -1 stands for no key.
  EXPECT_EQ(KeypadOverlay::KeyAt(keys, {1, kScreen.y - 1}), -1) << "no key at the top of the screen";
}

TEST_F(KeypadOverlayTest, ClicksTypeBackspaceAndSubmit) {
  keyboard.Open("", KeyboardLayout::NumberPad, 4);
  ASSERT_TRUE(pad.visible());
  Click("1");
  Click("2");
  Click("9");
  // Takes the 9 away again, so 1, 2, 9, backspace, 0 ends as 120.
  Click("\xE2\x8C\xAB");  // backspace
  Click("0");
  EXPECT_EQ(keyboard.text(), "120");
  Click("\xE2\x9C\x93");  // done
  EXPECT_EQ(keyboard.status(), KeyboardStatus::Done);
  EXPECT_FALSE(pad.visible());
  // The key list was laid out without asking whether the pad shows, so Centre still finds a key
  // and only the pad's visibility can refuse the press.
  EXPECT_FALSE(pad.PointerDown(Centre("5"), kScreen)) << "hidden, the game gets the pointer again";
  EXPECT_EQ(keyboard.text(), "120");
}

TEST_F(KeypadOverlayTest, AKeyActsOnlyWhenReleasedOverIt) {
  keyboard.Open();
  EXPECT_TRUE(pad.PointerDown(Centre("4"), kScreen));
  // The pointer slides from 4 to 5 before release, so neither key types: the press and the release
  // must be on the same key.
  EXPECT_TRUE(pad.PointerMove(Centre("5"), kScreen));
  EXPECT_TRUE(pad.PointerUp(Centre("5"), kScreen));
  EXPECT_EQ(keyboard.text(), "");
  EXPECT_TRUE(pad.PointerDown({5, kScreen.y - 5}, kScreen)) << "a press outside the pad is still the pad's";
  EXPECT_TRUE(pad.PointerUp({5, kScreen.y - 5}, kScreen));
  EXPECT_TRUE(keyboard.visible());
  Click("\xE2\x9C\x95");  // cancel
  EXPECT_EQ(keyboard.status(), KeyboardStatus::Canceled);
}

TEST_F(KeypadOverlayTest, HardwareKeysTypeWhileItShows) {
  EXPECT_FALSE(pad.KeyPressed(Key::Digit3)) << "closed: the key is the game's";
  keyboard.Open("", KeyboardLayout::NumberPad);
  EXPECT_TRUE(pad.KeyPressed(Key::Digit3));
  EXPECT_TRUE(pad.KeyPressed(Key::Digit7));
  // The pad swallows W without typing it, so the backspace that follows removes the 7 and the 8
  // then makes 38.
  EXPECT_TRUE(pad.KeyPressed(Key::W)) << "other keys do not reach the game under the pad";
  EXPECT_TRUE(pad.KeyPressed(Key::Backspace));
  EXPECT_TRUE(pad.KeyPressed(Key::Digit8));
  EXPECT_EQ(keyboard.text(), "38");
  EXPECT_TRUE(pad.KeyPressed(Key::Return));
  EXPECT_EQ(keyboard.status(), KeyboardStatus::Done);
  keyboard.Open();
  EXPECT_TRUE(pad.KeyPressed(Key::Escape));
  EXPECT_EQ(keyboard.status(), KeyboardStatus::Canceled);
}

TEST_F(KeypadOverlayTest, DrawsOnlyWhileOpenAndShowsTheText) {
  UiMesh mesh(TestAtlas());
  pad.Draw(mesh, TestAtlas(), kScreen);
  EXPECT_TRUE(mesh.vertices().empty());
  keyboard.Open("", KeyboardLayout::NumberPad);
  pad.Draw(mesh, TestAtlas(), kScreen);
  size_t empty = mesh.vertices().size();
  EXPECT_GT(empty, 13u * 6u);
  keyboard.Type("42");
  // Starts again from an empty mesh, so that both counts cover a single drawing.
  mesh.Clear();
  pad.Draw(mesh, TestAtlas(), kScreen);
  // A glyph is one quad of two triangles, six vertices, so "42" adds 12.
  EXPECT_EQ(mesh.vertices().size(), empty + 12u) << "two more glyphs for the typed text";
}

TEST_F(KeypadOverlayTest, GivesTheBackendBackWhenDestroyed) {
  {
    // The second pad takes the backend over from the fixture's pad. When it goes, the backend
    // becomes null and does not return to the first pad.
    KeypadOverlay second(keyboard);
    EXPECT_EQ(keyboard.backend(), &second);
  }
  EXPECT_EQ(keyboard.backend(), nullptr);
}

}  // namespace

#endif
