// --replay FILE: a recorded session (the line format of engine/input/InputRecording.h, with
// "#" comments and blank lines) fed to a headless run: before frame N runs, the events of
// frame N are injected into the engine's input, so the same seed and the same replay give the
// same game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PrintableText.h"

#include "engine/input/InputRecording.h"

class Engine;

// What a replay may hold: a recorded line is some tens of bytes, and an hour of play about 10 MiB.
inline constexpr size_t kMaxReplayLineBytes = 1024;
inline constexpr size_t kMaxReplayBytes = size_t{64} << 20;

// A replay that cannot be used: one line, "SOURCE:LINE: what is wrong" or "SOURCE: why".
// What it quotes from the file is escaped to keep it one printable line.
class ReplayError : public std::runtime_error {
 public:
  explicit ReplayError(const std::string& message) : std::runtime_error(PrintableText(message)) {}
};

class InputReplay {
 public:
  // The session of a file; throws ReplayError for the first malformed line and for a file that
  // cannot be read, is not a plain file (a folder, a FIFO, a device) or is beyond the limits
  // above. An empty file is an empty session, as a recording with no input is.
  static InputReplay Load(const std::filesystem::path& file);
  // The same from the text itself; `source` names it in messages. Any bytes end in a replay or
  // a ReplayError (a line longer than kMaxReplayLineBytes included).
  static InputReplay Parse(std::string_view text, const std::string& source);

  // Injects the events of the frame the engine runs next.
  void Feed(Engine& engine);
  // Takes the events of `frame` (and of any earlier frame not taken yet), in order.
  std::vector<RecordedEvent> TakeUpTo(uint64_t frame);
  // The frame of the last event, at most kMaxRecordedFrame.
  uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
  const std::vector<RecordedEvent>& events() const { return events_; }

 private:
  std::vector<RecordedEvent> events_;  // in frame order
  size_t next_ = 0;
};
