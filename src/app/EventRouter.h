// EventRouter: window events (the desktop window's or the browser canvas's) into the game: the
// drawn keypad gets the pointer and keys first, the rest goes to the game's input, and each
// event is recorded as it comes when a recorder is given.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputRecording.h"
#include "engine/render/GameWindow.h"

class Engine;
class Input;
class KeypadOverlay;

class EventRouter {
 public:
  EventRouter(Engine& engine, KeypadOverlay& keypad, InputRecorder* recorder);

  // False when the window asked to close.
  bool Route(const std::vector<WindowEvent>& events, glm::vec2 screen);

 private:
  void Record(const RecordedEvent& e);
  // The keypad opened while the game held the pointer: the game gets its release now, as
  // the rest of that press belongs to the keypad.
  void ReleaseGamePointerUnderKeypad();
  // Records the key ups and the pointer up that a loss of focus brings about.
  void RecordReleases(uint64_t frame);

  Engine& engine_;
  Input& input_;
  KeypadOverlay& keypad_;
  InputRecorder* recorder_;
  bool gameHeld_ = false;   // the game saw a down without its up yet
  bool mouseHeld_ = false;  // the mouse button is down (moves are recorded only while held)
};
