// --replay: a recorded walk to a tree, replayed headless, ends with wood in the save, and the
// same seed and replay give the same save; a malformed replay line is an error naming the line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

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
  const std::string reses = first.substr(bag, first.find('}', bag) - bag);
  EXPECT_EQ(reses.find("\"wood\": 0.0"), std::string::npos) << first;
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

}  // namespace
