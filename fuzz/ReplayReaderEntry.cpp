// Fuzz entry point of the replay reader: the events or the reader's error (a runtime_error naming
// the line). What it accepts is in frame order from frame 1, at finite positions, and each event
// written back in the recording format reads again as the same frame and kind.
#include <cmath>
#include <stdexcept>
#include <string>

#include "FuzzTargets.h"
#include "app/InputReplay.h"

namespace {
constexpr const char* kName = "fuzz.replay";
}

FuzzOutcome FuzzReplayReader(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  InputReplay replay;
  try {
    replay = InputReplay::Parse(text, kName);
  } catch (const std::runtime_error& e) {
    FuzzOutcome out = Rejected("the replay reader", e.what());
    if (!out.rejection.starts_with(kName)) throw FuzzFinding("the replay's error does not name it: " + out.rejection);
    return out;
  }
  uint64_t previous = 1;
  for (const RecordedEvent& e : replay.TakeUpTo(replay.lastFrame())) {
    if (e.frame < previous) throw FuzzFinding("the replay's events are not in frame order from frame 1");
    previous = e.frame;
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y))
      throw FuzzFinding("the replay holds a position that is not finite");
    const std::string line = FormatRecordedEvent(e);
    std::string error;
    auto again = ParseRecordedEvent(line, &error);
    if (!again) throw FuzzFinding("the recorder writes \"" + line + "\", which its reader refuses: " + error);
    if (again->frame != e.frame || again->kind != e.kind)
      throw FuzzFinding("the recorder writes \"" + line + "\", which reads back as another event");
  }
  return Accepted();
}
