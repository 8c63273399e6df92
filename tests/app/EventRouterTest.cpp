// EventRouter: what a window's events do to the game's input is also what its recording says,
// so that a recorded session replays to the same game; a loss of focus in the middle of a drag
// (another window taking it) releases the pointer and the keys in both.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER


#include "app/EventRouter.h"
#include "app/InputReplay.h"
#include "engine/input/Input.h"
#include "engine/render/KeypadOverlay.h"
#include "engine/ui/ScreenKeyboard.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

WindowEvent Pointer(WindowEvent::Kind kind, glm::vec2 at) {
  WindowEvent e;
  e.kind = kind;
  e.position = at;
  return e;
}

TEST(EventRouter, ALossOfFocusMidDragIsRecordedAsTheReleasesItCauses) {
  TempFolder folder;
  const std::string file = (folder / "session.txt").string();
  {
    TestEngine engine;
    KeypadOverlay keypad(engine.System<ScreenKeyboard>());
    InputRecorder recorder(file);
    EventRouter router(engine, keypad, &recorder);
    const glm::vec2 screen(540, 960);
    WindowEvent key;
    key.kind = WindowEvent::Kind::Key;
    key.key = Key::W;
    key.down = true;
    router.Route({Pointer(WindowEvent::Kind::PointerDown, {100, 100}), key}, screen);
    engine.Frames(1);
    router.Route({Pointer(WindowEvent::Kind::PointerMove, {150, 120})}, screen);
    engine.Frames(1);
    WindowEvent lost;
    lost.kind = WindowEvent::Kind::Focus;
    lost.focused = false;
    router.Route({lost, Pointer(WindowEvent::Kind::PointerMove, {200, 140})}, screen);
    engine.Frames(1);
    const Input& input = engine.System<Input>();
    ASSERT_FALSE(input.pointerHeld()) << "the game let go of the pointer";
    ASSERT_FALSE(input.GetKey(Key::W));
  }
  // The recording, played into a game that never lost focus, lets go at the same frame.
  InputReplay replay = InputReplay::Load(file);
  TestEngine engine;
  for (int frame = 0; frame < 3; ++frame) {
    replay.Feed(engine);
    engine.Frames(1);
  }
  const Input& input = engine.System<Input>();
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(150, 120)) << "no move recorded after the release";
}

}  // namespace

#endif
