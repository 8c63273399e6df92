// InputRecording: the recorded input's line format, both ways, the lines it refuses, and the
// writer keeping to what the reader takes.
#include <gtest/gtest.h>

#if FROSTFIRE_HAS_RENDER

#include <filesystem>
#include <fstream>
#include <limits>

#include <glm/common.hpp>

#include "engine/input/InputRecording.h"
#include "support/TempFolder.h"

namespace {

using Kind = RecordedEvent::Kind;

// An event and the exact text it must be written as; the same text is then parsed back.
struct LineCase {
  RecordedEvent event;
  std::string line;
};

// Each event is formatted, compared with its line, and that line is parsed again. A change to the
// format therefore has to be made in the writer and the reader together.
TEST(InputRecording, WritesAndReadsEachKindOfEvent) {
  // Coordinates are written with at most two decimals and no trailing zeros: 271.5 stays as it is
  // and 0.004 becomes 0. Key events carry a key and a direction in place of the position.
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
    // The text keeps only hundredths, so the event read back differs from the one written. The
    // expected position is rounded the same way: 0.004 * 100 = 0.4, which rounds to 0.
    expected.position = glm::round(expected.position * 100.0f) / 100.0f;
    EXPECT_EQ(*back, expected) << c.line;
  }
}

// The second string of each pair is only a fragment of the reason, so the messages can be reworded
// around it. Each line after the first two has the right number of words and breaks one later
// rule.
TEST(InputRecording, RefusesMalformedLinesWithAReason) {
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
    std::string error;
    EXPECT_FALSE(ParseRecordedEvent(line, &error)) << line;
    EXPECT_NE(error.find(reason), std::string::npos) << line << ": " << error;
  }
}

// The writer brings each axis into the reader's range by itself: infinities and huge values become
// the limit with their sign kept, and NaN becomes 0 while the other axis keeps its 5.
TEST(InputRecording, WhatTheWriterWritesTheReaderTakes) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<glm::vec2, glm::vec2> cases[] = {
      {{inf, -inf}, {kMaxRecordedCoordinate, -kMaxRecordedCoordinate}},
      {{std::numeric_limits<float>::quiet_NaN(), 5}, {0, 5}},
      {{3e38f, -1e30f}, {kMaxRecordedCoordinate, -kMaxRecordedCoordinate}},
      {{kMaxRecordedCoordinate, -kMaxRecordedCoordinate}, {kMaxRecordedCoordinate, -kMaxRecordedCoordinate}},
  };
  for (const auto& [written, read] : cases) {
    // The highest frame number is used here, which also shows that the limit itself is still
    // accepted.
    const std::string line = FormatRecordedEvent({kMaxRecordedFrame, Kind::Move, written});
    std::string error;
    std::optional<RecordedEvent> back = ParseRecordedEvent(line, &error);
    ASSERT_TRUE(back) << line << ": " << error;
    EXPECT_EQ(back->position, read) << line;
  }
  std::string error;
  // One frame past the limit is refused. The line is put together by hand, so this tests the
  // reader's own check.
  EXPECT_FALSE(ParseRecordedEvent(std::to_string(kMaxRecordedFrame + 1) + " up 1 1", &error));
  EXPECT_NE(error.find("beyond the last"), std::string::npos) << error;
}

TEST(InputRecording, TheRecorderWritesOneLineAnEvent) {
  TempFolder folder;
  const std::filesystem::path file = folder / "input.txt";
  {
    // The recorder lives in its own block and is destroyed before the file is opened for reading,
    // so no output can still be pending.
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
  // No third line exists, not even an empty one, so the event beyond the limit left no trace in
  // the file.
  EXPECT_FALSE(std::getline(in, c));
  // A file that cannot be opened is reported through ok(), not by an exception from the
  // constructor.
  EXPECT_FALSE(InputRecorder("/nonexistent-folder/rec.txt").ok());
}

}  // namespace

#endif
