// InputReplay and --replay: a recorded walk to a tree, replayed headless, ends with wood in the
// save, and the same seed and replay give the same save; a malformed replay, from a file or from
// text, is one error naming the line, and the program ends with exit code 2, as it does for a
// replay beyond the limits or one that is not a plain file (a FIFO, /dev/zero).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/InputReplay.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Tests recorded input at two levels: InputReplay::Parse on text inside the test, and the built
// program run with --replay. ReplayAndDump plays a replay into a data folder and reads the save
// back with a second process, so equal dumps mean that two replays ended alike. Output, which it
// uses, runs a shell command, gathers both output streams, and gives -1 as the exit code when the
// pipe could not be opened. The files that might block or never end go through RunProgram under a
// time limit instead.
std::string Output(const std::string& command, int* exitCode) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  std::array<char, 4096> buffer;
  size_t n;
  while (pipe && (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  int status = pipe ? pclose(pipe) : -1;
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

class Replay : public ::testing::Test {
 protected:
  // Replays into a fresh data folder and returns the dump of what was saved.
  std::string ReplayAndDump(const std::string& replay, const std::string& name) {
    // Each call needs a name not used before in the test: with an old one, the replay would
    // continue from the earlier save.
    std::string data = (dir / name).string();
    int code = 0;
    std::string run = Output(std::string(FROSTFIRE_BINARY) + " --headless --seed 0 --replay " + replay +
                                 " --data-dir " + data,
                             &code);
    EXPECT_EQ(code, 0) << run;
    std::string dump = Output(std::string(FROSTFIRE_BINARY) + " --dump-save --data-dir " + data, &code);
    EXPECT_EQ(code, 0) << dump;
    return dump;
  }

  TempFolder folder;
  const fs::path& dir = folder.root();
};

TEST_F(Replay, AWalkToATreeEndsWithWoodAndReplaysTheSame) {
  std::string replay = std::string(FROSTFIRE_TESTS_DIR) + "/e2e/replays/walk-to-tree.replay";
  std::string first = ReplayAndDump(replay, "first");
  // The bag's wood, not the house's paid wood, which a fresh house holds at 0 too.
  const size_t bag = first.find("\"reses\": {");
  ASSERT_NE(bag, std::string::npos) << first;
  // Cuts the text from the bag's opening brace up to the next closing one, so an entry for wood
  // elsewhere in the dump cannot satisfy the checks.
  const std::string reses = first.substr(bag, first.find('}', bag) - bag);
  EXPECT_EQ(reses.find("\"wood\": 0.0"), std::string::npos) << first;
  // Needed beside the check above, which a bag with no wood entry at all would also pass.
  EXPECT_NE(reses.find("\"wood\": "), std::string::npos) << first;
  EXPECT_EQ(ReplayAndDump(replay, "second"), first);
}

TEST_F(Replay, AMalformedLineIsAnErrorNamingIt) {
  fs::path file = dir / "bad.replay";
  std::ofstream(file) << "# a comment\n10 down 270 300\n11 wiggle 3 4\n";
  int code = 0;
  std::string out = Output(std::string(FROSTFIRE_BINARY) + " --headless --replay " + file.string() +
                               " --data-dir " + (dir / "data").string(),
                           &code);
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("bad.replay:3: unknown event \"wiggle\""), std::string::npos) << out;
}

TEST(InputReplayText, ReadsEventsInFrameOrderAndRefusesBadLinesNamingThem) {
  // Mixes both kinds of line end, a blank line, a trailing comment and a last line without a
  // newline; five lines give three events. Two events may share a frame, as the move and the up on
  // frame 4 do.
  InputReplay replay = InputReplay::Parse("# walk\r\n3 down 10 20\n\n4 move 11.5 20 # drag\r\n4 up 11.5 20", "walk");
  ASSERT_EQ(replay.events().size(), 3u);
  EXPECT_EQ(replay.events()[1], (RecordedEvent{4, RecordedEvent::Kind::Move, {11.5f, 20.0f}}));
  EXPECT_EQ(replay.lastFrame(), 4u);
  EXPECT_TRUE(InputReplay::Parse("", "empty").events().empty()) << "a session without input records nothing";

  // The frames beyond the last are 2^31, 2^63 and 2^64 - 1, where a narrower or signed type would
  // wrap round; the 23-digit one does not fit 64 bits and gets another message. The last text is
  // given its length of 12, because a plain string literal would end at the zero byte.
  const std::pair<std::string, std::string> bad[] = {
      {"1 down 1 1\n18446744073709551615 up 1 1\n", "s:2: the frame 18446744073709551615 is beyond the last"},
      {"9223372036854775808 down 1 1\n", "s:1: the frame 9223372036854775808 is beyond the last"},
      {"2147483648 down 1 1\n", "s:1: the frame 2147483648 is beyond the last"},
      {"99999999999999999999999 down 1 1\n", "s:1: the frame \"99999999999999999999999\" is not a whole number"},
      {"0 down 1 1\n", "s:1: frames count from 1"},
      {"5 down 1 1\n4 up 1 1\n", "s:2: frame 4 comes after frame 5"},
      {"5 down inf 1\n", "s:1: the position \"inf 1\" is not two numbers"},
      {"5 down 1 -nan\n", "s:1: the position \"1 -nan\" is not two numbers"},
      {"5 down 1e7 1\n", "s:1: the position \"1e7 1\" is not two numbers"},
      {"5 down 1 1\n6 mo", "s:2: expected 4 words"},
      {std::string("5 down 1 1\0\n", 12), "s:1: the position \"1 1\\x00\" is not two numbers"},
  };
  for (const auto& [text, expected] : bad) {
    try {
      InputReplay::Parse(text, "s");
      // Reached only when Parse did not throw. An exception of any type other than ReplayError is
      // not caught here and fails the test.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(Replay, AReplayTheProgramCannotUseIsOneLineAndExitCode2) {
  fs::create_directories(dir / "folder.replay");
  std::ofstream(dir / "far.replay") << "1 down 1 1\n18446744073709551615 up 1 1\n";
  std::ofstream(dir / "inf.replay") << "1 down inf 1\n";
  // 2000 spaces and the 8 characters of "2 up 1 1" make the 2008 bytes that the message names. The
  // event itself is well-formed, so only the length can be refused.
  std::ofstream(dir / "long-line.replay") << "1 down 1 1\n" << std::string(2000, ' ') << "2 up 1 1\n";
  {
    std::ofstream(dir / "huge.replay") << "1 down 1 1\n";
    // One byte past the limit, the smallest size that has to be refused.
    fs::resize_file(dir / "huge.replay", kMaxReplayBytes + 1);  // sparse: no disk is used
  }
  // Nobody writes to this FIFO, so a program that simply opened it for reading would wait forever.
  ASSERT_EQ(mkfifo((dir / "fifo.replay").c_str(), 0644), 0);
  // NOTE: each of these never ends or never answers when read to its end.
  for (const char* device : {"/dev/zero", "/dev/urandom"})
    fs::create_symlink(device, dir / (fs::path(device).filename().string() + ".replay"));
  const std::pair<std::string, std::string> cases[] = {
      {"folder.replay", "folder.replay: is a folder, not a replay file"},
      {"far.replay", "far.replay:2: the frame 18446744073709551615 is beyond the last"},
      {"inf.replay", "inf.replay:1: the position \"inf 1\""},
      {"missing.replay", "missing.replay: cannot read the replay"},
      {"long-line.replay", "long-line.replay:2: a line of 2008 bytes; a replay's lines are at most 1024"},
      {"huge.replay", "huge.replay: is longer than a replay can be (64 MiB"},
      {"fifo.replay", "fifo.replay: is a FIFO (named pipe), not a plain file; a replay is a file that --record wrote"},
      {"zero.replay", "zero.replay: is a symbolic link to a character device"},
      {"urandom.replay", "urandom.replay: is a symbolic link to a character device"},
      {"/dev/zero", "/dev/zero: is a character device, not a plain file"},
  };
  for (const auto& [file, expected] : cases) {
    // Names that start with a slash are devices used directly; the others are files made above in
    // the test's folder.
    const std::string path = file[0] == '/' ? file : (dir / file).string();
    // The limit of 20 seconds turns a run that hangs into a wrong exit code, so the test fails
    // instead of hanging with it.
    ProgramRun run = RunProgram("--headless --replay " + path + " --data-dir " + (dir / "data").string(), "timeout 20");
    EXPECT_EQ(run.exitCode, 2) << file << ": " << run.output;
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

}  // namespace
