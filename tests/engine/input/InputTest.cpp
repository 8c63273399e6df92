// Input: injected pointer, key and focus events take effect at the next frame, in order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct PointerFrame {
  bool wentDown, wentUp, held;
};

PointerFrame Read(const Input& input) { return {input.pointerWentDown(), input.pointerWentUp(), input.pointerHeld()}; }

// The three flags are checked separately, so one failure does not hide the others. The label is
// needed because failures are reported at these lines and not at the caller's.
void ExpectFrame(PointerFrame expected, const Input& input, const char* when) {
  PointerFrame got = Read(input);
  EXPECT_EQ(expected.wentDown, got.wentDown) << when;
  EXPECT_EQ(expected.wentUp, got.wentUp) << when;
  EXPECT_EQ(expected.held, got.held) << when;
}

// Follows one press from injection to release. The went-down and went-up flags last for a single
// frame, while held stays set from the press until the release.
TEST(Input, PointerWentDownHeldAndWentUpAcrossFrames) {
  Engine engine;
  Input& input = engine.System<Input>();
  input.InjectPointerDown({10, 20});
  // Injecting only queues the event; the state that callers read does not change before the next
  // Tick.
  ExpectFrame({false, false, false}, input, "before the frame");
  engine.Tick(kDt);
  ExpectFrame({true, false, true}, input, "frame of the press");
  EXPECT_EQ(glm::vec2(10, 20), input.pointerPosition());

  input.InjectPointerMove({40, 60});
  engine.Tick(kDt);
  ExpectFrame({false, false, true}, input, "held and moved");
  // The delta is the change since the previous frame: (40, 60) - (10, 20) = (30, 40).
  EXPECT_EQ(glm::vec2(30, 40), input.pointerDelta());

  engine.Tick(kDt);
  ExpectFrame({false, false, true}, input, "held still");
  // A frame without a move brings the delta back to zero; the last one is not kept.
  EXPECT_EQ(glm::vec2(0, 0), input.pointerDelta());

  input.InjectPointerUp({45, 65});
  engine.Tick(kDt);
  ExpectFrame({false, true, false}, input, "frame of the release");
  // A release that carries a position also moves the pointer there.
  EXPECT_EQ(glm::vec2(45, 65), input.pointerPosition());

  engine.Tick(kDt);
  ExpectFrame({false, false, false}, input, "after");
}

// A frame's flags sum up everything queued since the last one, so both edges can be set at once.
// Code that needs the exact sequence reads pointerEvents instead.
TEST(Input, EventsBetweenTwoFramesAllCountInTheNextInOrder) {
  Engine engine;
  Input& input = engine.System<Input>();
  input.InjectPointerDown({1, 1});
  input.InjectPointerMove({2, 2});
  input.InjectPointerUp();  // where it last was
  engine.Tick(kDt);
  ExpectFrame({true, true, false}, input, "tap within one frame");
  ASSERT_EQ(3u, input.pointerEvents().size());
  EXPECT_EQ(PointerEventType::Down, input.pointerEvents()[0].type);
  EXPECT_EQ(PointerEventType::Up, input.pointerEvents()[2].type);
  // The release was injected without a position and takes (2, 2) from the move queued just before
  // it, though no frame had yet applied that move.
  EXPECT_EQ(glm::vec2(2, 2), input.pointerEvents()[2].position);

  // The event list covers one frame only, so events not read by the next Tick are gone.
  engine.Tick(kDt);
  EXPECT_TRUE(input.pointerEvents().empty());

  // Up then down again before the next frame: the pointer ends held.
  input.InjectPointerDown({5, 5});
  engine.Tick(kDt);
  input.InjectPointerUp({5, 5});
  input.InjectPointerDown({7, 7});
  engine.Tick(kDt);
  // Both edges are set, as for the tap above. Only held tells the two apart: it gives the state
  // after the last event, true here and false for the tap.
  ExpectFrame({true, true, true}, input, "released and pressed again");
}

// An up without a down changes no flag. A down while already held sets no second went-down flag
// but still moves the pointer, here to (4, 4).
TEST(Input, LostEventsNeverLeaveThePointerStuckOrDoubled) {
  Engine engine;
  Input& input = engine.System<Input>();
  input.InjectPointerUp({3, 3});  // an up we never saw go down
  engine.Tick(kDt);
  ExpectFrame({false, false, false}, input, "stray up");

  input.InjectPointerDown({1, 1});
  engine.Tick(kDt);
  input.InjectPointerDown({4, 4});  // a second down without an up: a move
  engine.Tick(kDt);
  ExpectFrame({false, false, true}, input, "second down");
  EXPECT_EQ(glm::vec2(4, 4), input.pointerPosition());
}

// Keys follow the pointer's rules: edges last one frame, and a press and release within one frame
// set both edges while the key ends up not held.
TEST(Input, KeysGoDownStayHeldAndGoUp) {
  Engine engine;
  Input& input = engine.System<Input>();
  input.InjectKey(Key::W, true);
  input.InjectKey(DigitKey(0), true);
  input.InjectKey(DigitKey(0), false);
  engine.Tick(kDt);
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKeyDown(Key::Digit0));  // a quick press is still seen
  EXPECT_TRUE(input.GetKeyUp(Key::Digit0));
  EXPECT_FALSE(input.GetKey(Key::Digit0));

  // W is already down, so this repeat must not count as a new press, or actions bound to
  // GetKeyDown would fire again and again while it is held.
  input.InjectKey(Key::W, true);  // key repeat
  engine.Tick(kDt);
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));

  input.InjectKey(Key::W, false);
  engine.Tick(kDt);
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_EQ("Digit7", EnumName(DigitKey(7)));
}

// Keeps each call in order, so the test can check the number of calls as well as their values.
class FocusListener : public Component {
 public:
  std::vector<bool> calls;
  void OnApplicationFocus(bool focused) override { calls.push_back(focused); }
};

TEST(Input, LosingFocusReleasesEverythingAndTellsTheComponents) {
  Engine engine;
  Input& input = engine.System<Input>();
  auto& listener = engine.scene().CreateObject("Listener").AddComponent<FocusListener>();
  input.InjectPointerDown({1, 1});
  input.InjectKey(Key::LeftArrow, true);
  engine.Tick(kDt);

  // No pointer up or key up is injected. The focus loss itself produces the release edges, so code
  // waiting for a release still gets one in this frame.
  input.InjectFocus(false);
  engine.Tick(kDt);
  EXPECT_FALSE(input.focused());
  ExpectFrame({false, true, false}, input, "pointer released on focus loss");
  EXPECT_TRUE(input.GetKeyUp(Key::LeftArrow));
  EXPECT_FALSE(input.GetKey(Key::LeftArrow));

  input.InjectFocus(false);  // no change, no second call
  input.InjectFocus(true);
  engine.Tick(kDt);
  EXPECT_TRUE(input.focused());
  // Three focus events were injected but only two changed the state, so there are two calls: false
  // from the earlier frame and true from this one.
  EXPECT_EQ((std::vector<bool>{false, true}), listener.calls);
}

}  // namespace
