// InputRecording: a session's input events as text, one event a line, for replaying a bug or
// scripting a demo:
//   FRAME down X Y      FRAME move X Y      FRAME up X Y      FRAME key NAME down|up
// FRAME is the engine frame that sees the event (Time::frameCount during that frame); X and Y
// are pixels from the bottom left, with at most two decimals; NAME is a Key name (Key.h).
// Frames go up to kMaxRecordedFrame and coordinates stay within kMaxRecordedCoordinate: the
// writer clamps to what the reader takes, so a recording always replays.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"

// The range of a frame counter (a 32-bit int's): well over a year of frames at 60 a second.
inline constexpr uint64_t kMaxRecordedFrame = 2147483647;
// Far outside any screen, yet exact at two decimals in a float.
inline constexpr float kMaxRecordedCoordinate = 1000000.0f;

struct RecordedEvent {
  enum class Kind { Down, Move, Up, Key };
  uint64_t frame = 0;
  Kind kind = Kind::Move;
  glm::vec2 position{0.0f};
  Key key = Key::Digit0;
  bool down = false;

  friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
};

// NaN coordinates are written as 0 and others clamped to kMaxRecordedCoordinate.
std::string FormatRecordedEvent(const RecordedEvent& event);
// The event of one line, or none with `error` saying what is wrong with it.
std::optional<RecordedEvent> ParseRecordedEvent(std::string_view line, std::string* error = nullptr);

class Input;

// Writes events to a file as they happen (flushed per frame, so a crash keeps the session).
class InputRecorder {
 public:
  // Opens (truncates) the file; `ok()` tells whether it could.
  explicit InputRecorder(const std::string& path);
  bool ok() const { return static_cast<bool>(out_); }
  // Events of frames beyond kMaxRecordedFrame are left out.
  void Write(const RecordedEvent& event);
  // The events injected into `input` since its last frame began, from its `from`-th queued one
  // on, as events of `frame`: what a program injects (the autoplay bot) is recorded like a window's.
  void WriteQueued(const Input& input, size_t from, uint64_t frame);
  void Flush() { out_.flush(); }
  // Flushes and closes the file; false, with "FILE: cannot write ..." in *error, when any write
  // since the start failed or the close did.
  bool Close(std::string* error);

 private:
  std::string path_;
  std::ofstream out_;
};
