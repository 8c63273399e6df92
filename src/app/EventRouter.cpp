// EventRouter: the keypad first, then the game's input; the recording as events come.
#include "app/EventRouter.h"

// Only where a window or a canvas exists: the keypad lives in the renderer.
#if FROSTFIRE_HAS_RENDER || defined(__EMSCRIPTEN__)

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/KeypadOverlay.h"

EventRouter::EventRouter(Engine& engine, KeypadOverlay& keypad, InputRecorder* recorder)
    : engine_(engine), input_(engine.System<Input>()), keypad_(keypad), recorder_(recorder) {}

bool EventRouter::Route(const std::vector<WindowEvent>& events, glm::vec2 screen) {
  bool open = true;
  const uint64_t frame = engine_.time().frameCount() + 1;  // the frame that will see them
  for (const WindowEvent& e : events) {
    switch (e.kind) {
      case WindowEvent::Kind::Close: open = false; break;
      case WindowEvent::Kind::Resize: engine_.System<Screen>().SetSize(e.size.x, e.size.y); break;
      case WindowEvent::Kind::Focus:
        // Losing focus lets go of the pointer and every key (Input does it). The recording says
        // so too, or a replay of it would walk on where the window's game stopped.
        if (!e.focused && input_.focused()) RecordReleases(frame);
        input_.InjectFocus(e.focused);
        break;
      case WindowEvent::Kind::Key:
        Record({frame, RecordedEvent::Kind::Key, {}, e.key, e.down});
        if (e.down && keypad_.KeyPressed(e.key)) break;
        input_.InjectKey(e.key, e.down);
        break;
      case WindowEvent::Kind::PointerDown:
        Record({frame, RecordedEvent::Kind::Down, e.position});
        ReleaseGamePointerUnderKeypad();
        if (keypad_.PointerDown(e.position, screen)) break;
        input_.InjectPointerDown(e.position);
        gameHeld_ = true;
        break;
      case WindowEvent::Kind::PointerMove:
        if (mouseHeld_ || gameHeld_) Record({frame, RecordedEvent::Kind::Move, e.position});
        if (keypad_.PointerMove(e.position, screen)) break;
        input_.InjectPointerMove(e.position);
        break;
      case WindowEvent::Kind::PointerUp:
        Record({frame, RecordedEvent::Kind::Up, e.position});
        if (gameHeld_) {
          input_.InjectPointerUp(e.position);
          gameHeld_ = false;
        } else {
          keypad_.PointerUp(e.position, screen);
        }
        break;
    }
    if (e.kind == WindowEvent::Kind::PointerDown) mouseHeld_ = true;
    if (e.kind == WindowEvent::Kind::PointerUp) mouseHeld_ = false;
  }
  ReleaseGamePointerUnderKeypad();
  if (recorder_) recorder_->Flush();
  return open;
}

void EventRouter::Record(const RecordedEvent& e) {
  if (recorder_) recorder_->Write(e);
}

void EventRouter::RecordReleases(uint64_t frame) {
  for (int k = 0; k < kKeyCount; ++k)
    if (input_.GetKey(static_cast<Key>(k))) Record({frame, RecordedEvent::Kind::Key, {}, static_cast<Key>(k), false});
  if (mouseHeld_ || gameHeld_) Record({frame, RecordedEvent::Kind::Up, input_.pointerPosition()});
  mouseHeld_ = gameHeld_ = false;
}

void EventRouter::ReleaseGamePointerUnderKeypad() {
  if (gameHeld_ && keypad_.visible()) {
    input_.InjectPointerUp();
    gameHeld_ = false;
  }
}

#endif
