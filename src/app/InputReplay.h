// --replay FILE: a recorded session (the line format of engine/input/InputRecording.h, with
// "#" comments and blank lines) fed to a headless run: before frame N runs, the events of
// frame N are injected into the engine's input, so the same seed and the same replay give the
// same game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputRecording.h"

class Engine;

class InputReplay {
 public:
  // Throws std::runtime_error "FILE:LINE: what is wrong" for the first malformed line, or
  // naming the file when it cannot be read.
  static InputReplay Load(const std::filesystem::path& file);
  // The same from a replay's text; `name` stands for the file in the messages.
  static InputReplay Parse(std::string_view text, const std::string& name);

  // Injects the events of the frame the engine runs next.
  void Feed(Engine& engine);
  // Takes the events of `frame` (and of any earlier frame not taken yet), in order.
  std::vector<RecordedEvent> TakeUpTo(uint64_t frame);
  // The frame of the last event (0 for an empty replay).
  uint64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

 private:
  std::vector<RecordedEvent> events_;  // in frame order
  size_t next_ = 0;
};
