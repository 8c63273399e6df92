// InputRecording: a session's input events as text, one event a line, for replaying a bug or
// scripting a demo:
//   FRAME down X Y      FRAME move X Y      FRAME up X Y      FRAME key NAME down|up
// FRAME is the engine frame that sees the event (Time::frameCount during that frame); X and Y
// are pixels from the bottom left, with at most two decimals; NAME is a Key name (Key.h).
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

struct RecordedEvent {
  enum class Kind { Down, Move, Up, Key };
  uint64_t frame = 0;
  Kind kind = Kind::Move;
  glm::vec2 position{0.0f};
  Key key = Key::Digit0;
  bool down = false;

  friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
};

std::string FormatRecordedEvent(const RecordedEvent& event);
// The event of one line, or none with `error` saying what is wrong with it.
std::optional<RecordedEvent> ParseRecordedEvent(std::string_view line, std::string* error = nullptr);

// Writes events to a file as they happen (flushed per frame, so a crash keeps the session).
class InputRecorder {
 public:
  // Opens (truncates) the file; `ok()` tells whether it could.
  explicit InputRecorder(const std::string& path);
  bool ok() const { return static_cast<bool>(out_); }
  void Write(const RecordedEvent& event);
  void Flush() { out_.flush(); }

 private:
  std::ofstream out_;
};
