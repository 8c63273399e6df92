/*
 * Turns the text of a recorded session into an ordered list of input events and plays it into the
 * engine frame by frame. Load passes a file's bytes to Parse, which checks each event and its
 * order; Feed gets the due events from TakeUpTo and injects them by kind.
 */
#include "app/InputReplay.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"

InputReplay InputReplay::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot read the replay");
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

InputReplay InputReplay::Parse(std::string_view text, const std::string& name) {
  InputReplay replay;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // Without a final newline, find gives npos and min cuts it to the text's size, so the last
    // line is still read; start then passes the size and the loop ends.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    std::string error;
    auto event = ParseRecordedEvent(line, &error);
    if (!event) throw std::runtime_error(name + ":" + std::to_string(number) + ": " + error);
    if (event->frame == 0) throw std::runtime_error(name + ":" + std::to_string(number) + ": frames count from 1");
    // TakeUpTo stops at the first later event, so the list must never step back. Frames 3, 3, 5
    // pass; 5, 3 is refused.
    if (!replay.events_.empty() && event->frame < replay.events_.back().frame)
      throw std::runtime_error(name + ":" + std::to_string(number) + ": frame " + std::to_string(event->frame) +
                               " comes after frame " + std::to_string(replay.events_.back().frame));
    replay.events_.push_back(*event);
  }
  return replay;
}

std::vector<RecordedEvent> InputReplay::TakeUpTo(uint64_t frame) {
  std::vector<RecordedEvent> taken;
  // next_ outlives the call, so each event is handed out once. With events at 2, 2 and 5, asking
  // for 4 takes two and asking for 5 then takes the last.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) taken.push_back(events_[next_]);
  return taken;
}

void InputReplay::Feed(Engine& engine) {
  Input& input = engine.System<Input>();
  for (const RecordedEvent& e : TakeUpTo(engine.time().frameCount() + 1)) {
    switch (e.kind) {
      case RecordedEvent::Kind::Down: input.InjectPointerDown(e.position); break;
      case RecordedEvent::Kind::Move: input.InjectPointerMove(e.position); break;
      case RecordedEvent::Kind::Up: input.InjectPointerUp(e.position); break;
      case RecordedEvent::Kind::Key: input.InjectKey(e.key, e.down); break;
    }
  }
}
