// The frostfire program as a newcomer runs it: exit codes, one-line errors, the save dump.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int exitCode;
  std::string output;  // standard output and standard error together
};

ProgramRun Frostfire(const std::string& arguments) {
  std::string command = std::string(FROSTFIRE_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot start " + command};
  std::string output;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("frostfire-program-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  // A content folder holding the real configuration and the given scene 0.
  std::string ContentWithScene(const std::string& scene) {
    fs::path content = dir / ("content-" + std::to_string(++contents));
    fs::create_directories(content / "scenes");
    fs::copy(fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "config", content / "config", fs::copy_options::recursive);
    std::ofstream(content / "scenes" / "0.json") << scene;
    return content.string();
  }
  std::string Data() const { return (dir / "data").string(); }

  fs::path dir;
  int contents = 0;
};

TEST_F(Program, RunsTheGameHeadlessAndStoresTheRecord) {
  ProgramRun run = Frostfire("--headless --frames 120 --data-dir " + Data());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ProgramRun dump = Frostfire("--dump-save --data-dir " + Data());
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_NE(dump.output.find("\"tutorialStep\": \"upgradeFirstCampfire\""), std::string::npos) << dump.output;
}

TEST_F(Program, AnEmptyStoreSaysSo) {
  ProgramRun dump = Frostfire("--dump-save --data-dir " + Data());
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_NE(dump.output.find("empty"), std::string::npos);
}

TEST_F(Program, BadOptionsAndBadContentEndWithOneLineAndExitCode2) {
  struct Case {
    const char* what;
    std::string arguments;
    std::string expected;  // part of the one line
  };
  const Case cases[] = {
      {"unknown option", "--bogus", "--bogus"},
      {"missing content folder", "--headless --content /nonexistent --data-dir " + Data(), "/nonexistent"},
      {"syntax error", "--headless --frames 1 --data-dir " + Data() + " --content " +
                           ContentWithScene("{\"objects\": [ {\"name\": \"A\",, } ]}"),
       "scenes/0.json:1:"},
      {"dangling reference", "--headless --frames 1 --data-dir " + Data() + " --content " +
                                 ContentWithScene(R"({"objects": [{"name": "B", "components": [
                                   {"type": "CameraInstaller", "cameras": [{"ref": "Nope"}]}]}]})"),
       "scenes/0.json: /objects/0/components/0/cameras/0/ref"},
  };
  for (const Case& c : cases) {
    ProgramRun run = Frostfire(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << ": " << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.what << ": " << run.output;
  }
}

}  // namespace

#if FROSTFIRE_HAS_RENDER
#include <set>

#include "engine/render/FrameRenderer.h"

namespace {

TEST_F(Program, AWindowedRunWritesAScreenshotOfTheLevel) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (./test.sh runs the tests under Xvfb)";
  std::string shot = (dir / "shot.png").string();
  ProgramRun run = Frostfire("--frames 120 --screenshot " + shot + " --data-dir " + Data());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba = ReadPng(shot, w, h);
  ASSERT_FALSE(rgba.empty()) << "the screenshot reads back";
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 97)
    colours.insert((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
  EXPECT_GT(colours.size(), 100u) << "snow, trees, the character and the HUD: far from a blank frame";
}

TEST_F(Program, ARecordedWindowSessionReplaysHeadlessToTheSameRecord) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (./test.sh runs the tests under Xvfb)";
  std::string walk = std::string(FROSTFIRE_TESTS_DIR) + "/e2e/replays/walk-to-tree.replay";
  std::string recording = (dir / "session.txt").string();
  std::string windowData = (dir / "window").string(), headlessData = (dir / "headless").string();
  // The window plays the walk as mouse input and records what it got.
  ProgramRun window = Frostfire("--seed 0 --replay " + walk + " --record " + recording + " --data-dir " + windowData);
  ASSERT_EQ(window.exitCode, 0) << window.output;
  ProgramRun headless = Frostfire("--headless --seed 0 --replay " + recording + " --data-dir " + headlessData);
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  std::string windowRecord = Frostfire("--dump-save --data-dir " + windowData).output;
  EXPECT_NE(windowRecord.find("\"wood\": "), std::string::npos) << windowRecord;
  EXPECT_EQ(Frostfire("--dump-save --data-dir " + headlessData).output, windowRecord);
}

}  // namespace
#endif
