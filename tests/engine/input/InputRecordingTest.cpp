// InputRecording: the recorded input's line format, both ways, the lines it refuses, the
// writer keeping to what the reader takes, recording injected input, and a failed write told.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "support/TempFolder.h"

namespace {

using Kind = RecordedEvent::Kind;

// One event and its exact text line. The pair is used in both directions: the event must format to
// the line, and the line must parse back to the event.
struct LineCase {
  RecordedEvent event;
  std::string line;
};

TEST(InputRecording, WritesAndReadsEachKindOfEvent) {
  // Pointer events fill in the position, key events the key and whether it went down. Positions
  // carry at most two decimals, so 479.25 survives as it is and 0.004 is written as 0.
  const LineCase cases[] = {
      {{12, Kind::Down, {270, 480}}, "12 down 270 480"},
      {{12, Kind::Move, {271.5f, 479.25f}}, "12 move 271.5 479.25"},
      {{13, Kind::Up, {0.004f, 960}}, "13 up 0 960"},
      {{1, Kind::Key, {}, Key::Digit7, true}, "1 key Digit7 down"},
      {{900, Kind::Key, {}, Key::LeftArrow, false}, "900 key LeftArrow up"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(FormatRecordedEvent(c.event), c.line);
    std::optional<RecordedEvent> back = ParseRecordedEvent(c.line);
    ASSERT_TRUE(back) << c.line;
    RecordedEvent expected = c.event;
    // The text holds hundredths only, so the expected position is rounded the same way before the
    // exact comparison: 0.004 * 100 = 0.4, which rounds to 0, while 271.5 stays 271.5.
    expected.position = glm::round(expected.position * 100.0f) / 100.0f;
    EXPECT_EQ(*back, expected) << c.line;
  }
}

TEST(InputRecording, RefusesMalformedLinesWithAReason) {
  // Each line is paired with a fragment its error must contain. Only the fragment is compared, so
  // the rest of a message may change freely.
  const std::pair<const char*, const char*> bad[] = {
      {"", "4 words"},
      {"12 down 5", "4 words"},
      {"x down 5 6", "frame"},
      {"-3 down 5 6", "frame"},
      {"3 tap 5 6", "unknown event"},
      {"3 down five 6", "position"},
      {"3 key Q down", "unknown key"},
      {"3 key W pressed", "down or up"},
  };
  for (const auto& [line, reason] : bad) {
    // A fresh string for each line, so a message left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(ParseRecordedEvent(line, &error)) << line;
    EXPECT_NE(error.find(reason), std::string::npos) << line << ": " << error;
  }
}

TEST(InputRecording, WhatTheWriterWritesTheReaderTakes) {
  const float inf = std::numeric_limits<float>::infinity();
  // Each written position with the one read back: infinities and huge values are held to the limit
  // of their own sign, NaN becomes 0, and the limit itself passes unchanged.
  const std::pair<glm::vec2, glm::vec2> cases[] = {
      {{inf, -inf}, {kMaxRecordedCoordinate, -kMaxRecordedCoordinate}},
      {{std::numeric_limits<float>::quiet_NaN(), 5}, {0, 5}},
      {{3e38f, -1e30f}, {kMaxRecordedCoordinate, -kMaxRecordedCoordinate}},
      {{kMaxRecordedCoordinate, -kMaxRecordedCoordinate}, {kMaxRecordedCoordinate, -kMaxRecordedCoordinate}},
  };
  for (const auto& [written, read] : cases) {
    // The last permitted frame is used throughout, which shows that the frame limit is inclusive;
    // one more is refused below.
    const std::string line = FormatRecordedEvent({kMaxRecordedFrame, Kind::Move, written});
    std::string error;
    std::optional<RecordedEvent> back = ParseRecordedEvent(line, &error);
    ASSERT_TRUE(back) << line << ": " << error;
    EXPECT_EQ(back->position, read) << line;
  }
  std::string error;
  EXPECT_FALSE(ParseRecordedEvent(std::to_string(kMaxRecordedFrame + 1) + " up 1 1", &error));
  EXPECT_NE(error.find("beyond the last"), std::string::npos) << error;
}

TEST(InputRecording, TheRecorderWritesOneLineAnEvent) {
  TempFolder folder;
  const std::filesystem::path file = folder / "input.txt";
  {
    // The inner scope destroys the recorder, and so finishes the file, before it is read back.
    InputRecorder recorder(file.string());
    ASSERT_TRUE(recorder.ok());
    recorder.Write({1, Kind::Down, {10, 20}});
    recorder.Write({2, Kind::Up, {10, 20}});
    recorder.Write({kMaxRecordedFrame + 1, Kind::Down, {10, 20}});  // beyond what a reader takes: left out
  }
  std::ifstream in(file);
  std::string a, b, c;
  std::getline(in, a);
  std::getline(in, b);
  EXPECT_EQ(a, "1 down 10 20");
  EXPECT_EQ(b, "2 up 10 20");
  // No third line at all, not even an empty one, for the event that was left out.
  EXPECT_FALSE(std::getline(in, c));
  EXPECT_FALSE(InputRecorder("/nonexistent-folder/rec.txt").ok());
}

// What a program injects (the autoplay bot) is recorded like a window's events: pointer and key
// events in order, an up "where the pointer was" at that place, focus changes left out, and only
// those queued after the given count.
TEST(InputRecording, TheRecorderWritesWhatWasInjectedAfterAGivenPoint) {
  TempFolder folder;
  const std::filesystem::path file = folder / "bot.txt";
  Engine engine;
  Input& input = engine.System<Input>();
  input.InjectPointerDown({1, 1});  // before the point: not written
  const size_t from = input.queuedCount();
  input.InjectPointerMove({30, 40});
  input.InjectFocus(true);
  input.InjectKey(Key::W, true);
  input.InjectPointerUp();
  std::string error;
  {
    InputRecorder recorder(file.string());
    // The 7 is the frame number stamped on every line written by this call.
    recorder.WriteQueued(input, from, 7);
    ASSERT_TRUE(recorder.Close(&error)) << error;
  }
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"7 move 30 40", "7 key W down", "7 up 30 40"}));
}

TEST(InputRecording, AWriteThatFailsIsToldAtTheClose) {
  // On Linux this device opens normally but fails each write as if the disk were full, so ok() is
  // true below and the failure shows only when the recorder is closed.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  InputRecorder recorder("/dev/full");
  ASSERT_TRUE(recorder.ok());
  recorder.Write({1, Kind::Down, {10, 20}});
  std::string error;
  EXPECT_FALSE(recorder.Close(&error));
  EXPECT_EQ(error, "/dev/full: cannot write the input recording (No space left on device)");
}

}  // namespace

#endif
