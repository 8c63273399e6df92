// InputRecording: the line format of recorded input, both ways.
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "engine/PrintableText.h"
#include "engine/input/Input.h"

namespace {

// Rounds to hundredths, prints two decimals, then trims from the right: 12.5 prints as "12.50" and
// ends as "12.5".
std::string Number(float v) {
  // What the reader refuses is never written: NaN has no place, infinities go to the edge.
  if (std::isnan(v)) v = 0.0f;
  // The NaN test has to come first: comparisons with NaN are false, so clamp would pass it
  // through.
  v = std::clamp(v, -kMaxRecordedCoordinate, kMaxRecordedCoordinate);
  // Two decimals at most, and none for whole pixels: "12", "12.5", "12.25".
  std::string s = fmt::format("{:.2f}", std::round(v * 100.0f) / 100.0f);
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point also stops the zero trimming, so "100.00" becomes "100." and then "100", never "1".
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.004 rounds to negative zero and arrives here as "-0".
  if (s == "-0") s = "0";
  return s;
}

// The words are views into `line`, so its text must outlive them. '\r' separates too, which lets
// lines with Windows endings parse.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // After trailing blanks `start` is already the end of the line; the test keeps that empty word
    // out.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// True only if the whole word is one number in T's range: "12x" stops early at the x and is
// refused, as is "-1" for the unsigned frame.
template <class T>
bool Parse(std::string_view word, T& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

}  // namespace

// Each kind gives the four words the parser counts on. Fields a kind doesn't use are not written,
// so they read back as their defaults.
std::string FormatRecordedEvent(const RecordedEvent& e) {
  switch (e.kind) {
    case RecordedEvent::Kind::Down: return fmt::format("{} down {} {}", e.frame, Number(e.position.x), Number(e.position.y));
    case RecordedEvent::Kind::Move: return fmt::format("{} move {} {}", e.frame, Number(e.position.x), Number(e.position.y));
    case RecordedEvent::Kind::Up: return fmt::format("{} up {} {}", e.frame, Number(e.position.x), Number(e.position.y));
    case RecordedEvent::Kind::Key: return fmt::format("{} key {} {}", e.frame, EnumName(e.key), e.down ? "down" : "up");
  }
  return {};
}

std::optional<RecordedEvent> ParseRecordedEvent(std::string_view line, std::string* error) {
  auto fail = [&](std::string message) -> std::optional<RecordedEvent> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  std::vector<std::string_view> w = Words(line);
  // A blank line has zero words and is refused as well, so callers skip blanks themselves.
  if (w.size() != 4) return fail("expected 4 words (FRAME down|move|up X Y, or FRAME key NAME down|up)");
  RecordedEvent e;
  if (!Parse(w[0], e.frame)) return fail("the frame \"" + PrintableExcerpt(w[0]) + "\" is not a whole number");
  // The frame is parsed as 64 bits, so 2147483648 still parses and is turned down here with its
  // own message.
  if (e.frame > kMaxRecordedFrame)
    return fail("the frame " + PrintableExcerpt(w[0]) + " is beyond the last a recording holds (" +
                std::to_string(kMaxRecordedFrame) + ")");
  if (w[1] == "key") {
    e.kind = RecordedEvent::Kind::Key;
    auto key = EnumFromName<Key>(w[2]);
    if (!key) return fail("unknown key \"" + PrintableExcerpt(w[2]) + "\"");
    e.key = *key;
    if (w[3] != "down" && w[3] != "up") return fail("expected down or up after the key, not \"" + PrintableExcerpt(w[3]) + "\"");
    e.down = w[3] == "down";
    return e;
  }
  if (w[1] == "down") e.kind = RecordedEvent::Kind::Down;
  else if (w[1] == "move") e.kind = RecordedEvent::Kind::Move;
  else if (w[1] == "up") e.kind = RecordedEvent::Kind::Up;
  else return fail("unknown event \"" + PrintableExcerpt(w[1]) + "\" (expected down, move, up or key)");
  auto coordinate = [](float c) { return std::isfinite(c) && std::abs(c) <= kMaxRecordedCoordinate; };
  // from_chars also accepts "inf" and "nan", hence the range test on top of parsing. The || order
  // tests only coordinates that parsed.
  if (!Parse(w[2], e.position.x) || !Parse(w[3], e.position.y) || !coordinate(e.position.x) ||
      !coordinate(e.position.y))
    return fail("the position \"" + PrintableExcerpt(w[2]) + " " + PrintableExcerpt(w[3]) + "\" is not two numbers from -" +
                Number(kMaxRecordedCoordinate) + " to " + Number(kMaxRecordedCoordinate));
  return e;
}

InputRecorder::InputRecorder(const std::string& path) : path_(path), out_(path, std::ios::trunc) {}

void InputRecorder::WriteQueued(const Input& input, size_t from, uint64_t frame) {
  for (const RecordedEvent& event : input.QueuedEvents(from, frame)) Write(event);
}

// Stream errors stick, so a write that failed earlier still shows here. A second call returns
// false, because closing a file that isn't open sets the fail bit.
bool InputRecorder::Close(std::string* error) {
  out_.flush();
  const bool written = static_cast<bool>(out_);
  out_.close();
  if (written && out_) return true;
  if (error) *error = path_ + ": cannot write the input recording (" + std::strerror(errno) + ")";
  return false;
}

// A later frame is dropped because the parser would refuse its line.
void InputRecorder::Write(const RecordedEvent& event) {
  if (event.frame > kMaxRecordedFrame) return;
  if (out_) out_ << FormatRecordedEvent(event) << '\n';
}
