// DebugConsoleOpener: the long press that offers the number keyboard, the access code and its
// near misses, the taps that toggle the panel with and without Closeable, and a keyboard closed
// on a wrong code: a new long press offers another.
#include <gtest/gtest.h>

#include "devtools/CheatAccess.h"
#include "devtools/DebugConsoleOpener.h"
#include "devtools/SignalOpenCheatPanel.h"
#include "engine/Screen.h"
#include "engine/ui/ScreenKeyboard.h"
#include "engine/ui/TestKeyboard.h"
#include "player/PlayerTestScene.h"
#include "support/PrintCase.h"

namespace {

using Shown = std::vector<bool>;

// Puts one 200 by 200 opener in the middle of a 1080 by 1920 screen and drives it with injected
// pointer events and simulated frames. The opener starts on the first frame, not on construction,
// so a test sets the code or Closeable before that frame and presses after it. The panel's signals
// are kept in order, beginning with the false sent at start.
class OpenerScene : public ::testing::Test, public player_test::PlayerTestScene {
 protected:
  OpenerScene() {
    engine.System<Screen>().SetSize(1080, 1920);
    Signals::Get<SignalOpenCheatPanel>().AddUnownedListener([this](bool shown) { signals.push_back(shown); });
    Image& element = AddImage("Opener", {0, 0}, {200, 200});
    opener = &element.gameObject().AddComponent<DebugConsoleOpener>();
    extra = &engine.scene().CreateObject("FpsCounter");
    opener->CheatsObjects.push_back(extra);
  }
  // The frames of a hold of `seconds` (dt exact in binary, so 8 s is 8 s).
  void Hold(float seconds, float dt = 0.5f) {
    input().InjectPointerDown(kCentre);
    // Adding 0.5f rounds to the nearest frame, since the cast alone would lose one if the quotient
    // fell just short: 8 / 0.5 gives 16 frames, 7.9 / 0.1 gives 79.
    engine.Frames(static_cast<int>(seconds / dt + 0.5f), dt);
    Lift();
  }
  void Lift() {
    input().InjectPointerUp(kCentre);
    Frames(1);
  }
  // Press and release get a frame each, so that the opener sees the finger down before it is gone.
  void Tap() {
    input().InjectPointerDown(kCentre);
    Frames(1);
    Lift();
  }
  // Needs a started opener. A failed ASSERT leaves this helper but not the test that called it.
  void Unlock() {
    Hold(8.0f);
    ASSERT_TRUE(keys.TypeText("2916"));
    Frames(1);
    ASSERT_TRUE(opener->cheatsUnlocked);
  }

  static constexpr glm::vec2 kCentre{540, 960};
  TestKeyboard keys{engine.System<ScreenKeyboard>()};
  DebugConsoleOpener* opener = nullptr;
  GameObject* extra = nullptr;
  Shown signals;
};

TEST_F(OpenerScene, AtStartItHidesItsObjectsAndThePanel) {
  Frames(1);
  EXPECT_EQ(signals, (Shown{false}));
  EXPECT_FALSE(extra->activeSelf());
}

TEST_F(OpenerScene, HoldingEightSecondsOffersTheNumberKeyboardAndLessDoesNot) {
  Frames(1);
  Hold(7.9f, 0.1f);
  EXPECT_EQ(keys.timesShown(), 0);
  Frames(30);
  EXPECT_EQ(keys.timesShown(), 0) << "lifting the finger resets the hold";
  Hold(8.0f);
  EXPECT_EQ(keys.timesShown(), 1);
  ScreenKeyboard& keyboard = engine.System<ScreenKeyboard>();
  EXPECT_EQ(keyboard.layout(), KeyboardLayout::NumberPad);
  EXPECT_EQ(keyboard.text(), "");
}

TEST_F(OpenerScene, SlidingOffTheElementEndsTheHold) {
  Frames(1);
  input().InjectPointerDown(kCentre);
  engine.Frames(8, 0.5f);
  input().InjectPointerMove({10, 10});  // off the element, still held
  // 4 s on the element and 6 s off it pass the 8 s limit together, but neither does alone.
  engine.Frames(12, 0.5f);
  EXPECT_EQ(keys.timesShown(), 0);
}

// The base is initialised first, so each case's braces open with the name that labels it.
struct CodeCase : test_support::NamedCase {
  const char* typed;
  bool unlocks;
};

class Codes : public OpenerScene, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(Codes, OnlyTheFourDigitsOfTheCodeUnlock) {
  Frames(1);
  Hold(8.0f);
  ASSERT_TRUE(keys.TypeText(GetParam().typed));
  Frames(1);
  EXPECT_EQ(opener->cheatsUnlocked, GetParam().unlocks);
  EXPECT_EQ(opener->cheatsOpened, GetParam().unlocks);
  EXPECT_EQ(keys.showing(), !GetParam().unlocks) << "a wrong code leaves the keyboard as typed";
  EXPECT_EQ(signals, GetParam().unlocks ? (Shown{false, true}) : (Shown{false}));
}

// "291" and "29160" differ from the code in length alone, and "6192" is the code reversed. The
// five digits are typed before the next frame, so the opener does not unlock on the first four.
INSTANTIATE_TEST_SUITE_P(Opener, Codes,
                         ::testing::Values(CodeCase{"the_code", "2916", true}, CodeCase{"three_digits", "291", false},
                                           CodeCase{"five_digits", "29160", false},
                                           CodeCase{"four_wrong_digits", "6192", false}),
                         test_support::CaseName());

TEST_F(OpenerScene, TheCodeIsTheSettingReadAtStart) {
  engine.System<CheatAccess>().code = "4321";
  Frames(1);
  Hold(8.0f);
  keys.TypeText("2916");
  Frames(1);
  EXPECT_FALSE(opener->cheatsUnlocked);
  // The wrong digits stay on the keyboard; without these four deletions the next typing would make
  // "29164321".
  keys.PressBackspace();
  keys.PressBackspace();
  keys.PressBackspace();
  keys.PressBackspace();
  keys.TypeText("4321");
  Frames(1);
  EXPECT_TRUE(opener->cheatsUnlocked);
}

TEST_F(OpenerScene, AfterTheUnlockEachTapTogglesThePanelAndItsObjects) {
  Frames(1);
  Unlock();
  EXPECT_FALSE(extra->activeSelf()) << "the unlock opens the panel only";
  Tap();
  Tap();
  // In order: the start, the unlock, then the two taps. The unlock has already opened the panel,
  // so the first tap closes it.
  EXPECT_EQ(signals, (Shown{false, true, false, true}));
  EXPECT_TRUE(extra->activeSelf());
  Tap();
  EXPECT_FALSE(extra->activeSelf());
  Hold(8.0f);
  EXPECT_EQ(keys.timesShown(), 1) << "no keyboard once unlocked";
}

TEST_F(OpenerScene, NotCloseableEveryTapOpens) {
  opener->Closeable = false;
  Frames(1);
  Unlock();
  Tap();
  Tap();
  Tap();
  EXPECT_EQ(signals, (Shown{false, true, true, true, true}));
  EXPECT_TRUE(extra->activeSelf());
}

TEST_F(OpenerScene, AKeyboardClosedOnAWrongCodeIsForgottenAndANewLongPressOffersAnother) {
  Frames(1);
  Hold(8.0f);
  keys.TypeText("1111");
  ASSERT_TRUE(keys.PressDone());
  Frames(1);
  EXPECT_FALSE(opener->keyboard);

  // Still held after the keyboard went: that press has had its keyboard.
  input().InjectPointerDown(kCentre);
  // Hold() would lift the finger, so the frames are run directly: 17 of 0.5 s make 8.5 s, just
  // past the limit.
  engine.Frames(17, 0.5f);
  ASSERT_TRUE(keys.showing());
  ASSERT_TRUE(keys.PressCancel());
  // Another 10 s would be long enough for a second keyboard if the same press could start a new
  // count.
  engine.Frames(20, 0.5f);
  EXPECT_EQ(keys.timesShown(), 2) << "one keyboard per press";
  Lift();

  Hold(8.0f);
  EXPECT_EQ(keys.timesShown(), 3);
  keys.TypeText("2916");
  Frames(1);
  EXPECT_TRUE(opener->cheatsUnlocked);
}

}  // namespace
