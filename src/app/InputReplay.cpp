// InputReplay: a recorded session read from its text, then fed to the engine frame by frame.
#include "app/InputReplay.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/PlainFile.h"
#include "engine/input/Input.h"

// The kind of file is settled before it is opened and its size while it is read, so Parse gets at
// most kMaxReplayBytes. The path goes along as the source, which makes a bad line read "PATH:LINE:
// ...".
InputReplay InputReplay::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw ReplayError(name + ": is a folder, not a replay file");
  // Found from its metadata: /dev/zero or /dev/urandom would never end, a FIFO would wait.
  if (std::string why = NotPlainFileReason(file, LinkUse::Follow); !why.empty())
    throw ReplayError(name + ": " + why + "; a replay is a file that --record wrote");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ReplayError(name + ": cannot read the replay (" + std::strerror(errno) + ")");
  // Read a piece at a time up to the limit, so that a file growing while it is read stops too.
  std::string text;
  std::array<char, 1 << 16> piece;
  // The last read usually comes up short and fails, yet gcount() still tells how much arrived. A
  // file of 100000 bytes gives 65536, then a failed read with 34464, then one with 0 that ends the
  // loop.
  while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
    text.append(piece.data(), static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxReplayBytes)
      throw ReplayError(name + ": is longer than a replay can be (" + std::to_string(kMaxReplayBytes >> 20) +
                        " MiB, some hours of play)");
  }
  // Reaching the end also sets the fail bit, so only bad() tells a broken read from a finished
  // one.
  if (in.bad()) throw ReplayError(name + ": cannot read the replay");
  return Parse(text, name);
}

InputReplay InputReplay::Parse(std::string_view text, const std::string& source) {
  InputReplay replay;
  size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text; `start` then passes the size and
    // the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const std::string at = source + ":" + std::to_string(number) + ": ";
    // Measured before the comment is cut off, so a long comment counts too.
    if (line.size() > kMaxReplayLineBytes)
      throw ReplayError(at + "a line of " + std::to_string(line.size()) + " bytes; a replay's lines are at most " +
                        std::to_string(kMaxReplayLineBytes));
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    std::string error;
    auto event = ParseRecordedEvent(line, &error);
    if (!event) throw ReplayError(at + error);
    if (event->frame == 0) throw ReplayError(at + "frames count from 1");
    // Equal frames are fine, as one frame can hold several events. TakeUpTo and lastFrame() rely
    // on this order.
    if (!replay.events_.empty() && event->frame < replay.events_.back().frame)
      throw ReplayError(at + "frame " + std::to_string(event->frame) + " comes after frame " +
                        std::to_string(replay.events_.back().frame));
    replay.events_.push_back(*event);
  }
  return replay;
}

std::vector<RecordedEvent> InputReplay::TakeUpTo(uint64_t frame) {
  std::vector<RecordedEvent> taken;
  // `next_` only moves forward, so an event is handed out once.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) taken.push_back(events_[next_]);
  return taken;
}

void InputReplay::Feed(Engine& engine) {
  Input& input = engine.System<Input>();
  // Before the first frame the count is 0, so the events of frame 1 are due.
  for (const RecordedEvent& e : TakeUpTo(engine.time().frameCount() + 1)) {
    switch (e.kind) {
      case RecordedEvent::Kind::Down: input.InjectPointerDown(e.position); break;
      case RecordedEvent::Kind::Move: input.InjectPointerMove(e.position); break;
      case RecordedEvent::Kind::Up: input.InjectPointerUp(e.position); break;
      case RecordedEvent::Kind::Key: input.InjectKey(e.key, e.down); break;
    }
  }
}
