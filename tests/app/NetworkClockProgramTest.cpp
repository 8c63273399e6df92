// The program's network clock: offline (--time-url at a closed port) the game runs with the
// Goals panel opened on its daily tab, logs the retries and stores nothing daily; the address
// comes from --time-url over settings.json in the data folder, a server there is asked once;
// a bad address or settings file ends the program with one line and exit code 2; a name
// server that never answers holds neither the first frame nor the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#if __has_include(<httplib.h>)
#include "support/LoopbackTimeServer.h"
#endif

namespace app_test {
namespace {

// Runs the real program against time servers on this machine and judges its clock by what a run
// leaves behind: console output, the log, and the record that a later --dump-save run prints.
// Count and Lines turn those texts into numbers, so that a test can tell a message given once from
// one repeated. The servers count their requests, which shows whom the program asked.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search resumes one character after each match, so overlapping matches count as well: "aa"
  // is found twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Counts newlines, so a last line without one is not included.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class NetworkClockProgram : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string Data() const { return (folder / "data").string(); }
};

#if __has_include(<httplib.h>)
TEST_F(NetworkClockProgram, OfflineTheGameRunsLogsTheRetriesAndStoresNothingDaily) {
  // A server started and stopped again leaves an address where nothing listens any more, so the
  // requests fail without leaving this machine.
  LoopbackTimeServer closed("");
  closed.Stop();
  // Screen 540x960: the HUD's Goals button, then the panel's Daily tab, then where the collect
  // button would be (hidden without the network time).
  folder.Write("daily.replay",
               "10 down 475 742\n11 up 475 742\n"
               "20 down 430 707\n21 up 430 707\n"
               "30 down 270 520\n31 up 270 520\n");
  ProgramRun run = RunProgram("--headless --frames 900 --replay " + (folder / "daily.replay").string() +
                              " --time-url " + closed.Url() + " --data-dir " + Data());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, "getting real datetime... Error: "), 1u) << "the console hears of it once: " << run.output;
  // The log holds the repeated failures that the console leaves out. Four is a lower bound, so a
  // few more retries within the 900 frames do no harm.
  const std::string log = folder.Read("data/frostfire.log");
  EXPECT_GE(Count(log, "getting real datetime... Error: "), 4u) << log;
  EXPECT_EQ(Count(log, "getting real datetime... Success"), 0u);
  EXPECT_NE(log.find("Achievements initialized 1"), std::string::npos) << log;

  ProgramRun dump = RunProgram("--dump-save --data-dir " + Data());
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_NE(dump.output.find("achievements_Money = 0"), std::string::npos) << dump.output;
  EXPECT_NE(dump.output.find("RunDistancelevel = 0"), std::string::npos) << dump.output;
  EXPECT_EQ(dump.output.find("RewardTime"), std::string::npos) << "nothing collected offline: " << dump.output;
  EXPECT_EQ(dump.output.find("DailyTime"), std::string::npos) << "no schedule without network time";
  EXPECT_NE(dump.output.find("\"tutorialStep\""), std::string::npos) << "the game saved as always";
}

TEST_F(NetworkClockProgram, TheSettingsFileNamesTheServerAndTheOptionOverridesIt) {
  LoopbackTimeServer server("Mon, 12 Jan 2026 10:00:00 GMT");
  // Both servers give the same date, so only their request counts tell which one was asked.
  LoopbackTimeServer other("Mon, 12 Jan 2026 10:00:00 GMT");
  folder.Write("data/settings.json", "{\"time-url\": \"" + server.Url() + "\"}\n");
  // The empty variable keeps an address from the caller's environment out of this run.
  ProgramRun run = RunProgram("--headless --frames 300 --data-dir " + Data(), "FROSTFIRE_TIME_URL=");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(server.requests(), 1u) << run.output;
  const std::string log = folder.Read("data/frostfire.log");
  EXPECT_NE(log.find("getting real datetime... Success: 2026-01-12T"), std::string::npos) << log;
  ProgramRun dump = RunProgram("--dump-save --data-dir " + Data());
  EXPECT_NE(dump.output.find("DailyTime = \"2026-01-12T"), std::string::npos) << dump.output;

  ProgramRun overridden = RunProgram("--headless --frames 300 --time-url " + other.Url() + " --data-dir " + Data());
  ASSERT_EQ(overridden.exitCode, 0) << overridden.output;
  EXPECT_EQ(other.requests(), 1u);
  // Still the one request of the first run: the second run, with the same settings file in place,
  // added none.
  EXPECT_EQ(server.requests(), 1u) << "the option wins over the file";
}
#endif

// Every name lookup of the program waits for good (a preloaded resolver). The program must
// still show its frames and end by itself: `timeout` kills one that waits (code 137).
TEST_F(NetworkClockProgram, ANameServerThatNeverAnswersHoldsNeitherTheFramesNorTheEnd) {
  const std::string silentNames = std::string("ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=") +
                                  FROSTFIRE_NEVER_RESOLVES + " timeout -s KILL 60";
  const bool window = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
  struct Case {
    std::string what;
    std::string arguments;
  };
  std::vector<Case> cases = {
      {"the network clock", "--headless --frames 300 --time-url http://time.example.org/"},
      {"the analytics collector", "--headless --frames 300 --analytics-url http://collector.example.org/"},
  };
  if (window) cases.push_back({"the window's first frame", "--frames 30 --stats --time-url http://time.example.org/"});
  for (const Case& c : cases) {
    TempFolder data(c.what.substr(4, 8));
    ProgramRun run = RunProgram(c.arguments + " --data-dir " + data.root().string(), silentNames);
    EXPECT_EQ(run.exitCode, 0) << c.what << " (137: killed after a minute of waiting for the name server): " << run.output;
    if (c.arguments.find("--stats") != std::string::npos) {
      EXPECT_NE(run.output.find("first frame"), std::string::npos) << c.what << ": " << run.output;
    }
  }
}

TEST_F(NetworkClockProgram, ABadAddressOrSettingsFileEndsWithOneLineAndExitCode2) {
  struct Case {
    std::string what;
    std::string settings;   // settings.json, if any
    std::string arguments;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a time url that is no web address", "", "--time-url ftp://example.org/", "--time-url"},
      {"a settings file that is not JSON", "{\"time-url\": ", "", "settings.json: not JSON"},
      {"an unknown setting", "{\"colour\": \"blue\"}", "", "unknown setting \"colour\""},
      {"a time url that is a number", "{\"time-url\": 12}", "", "\"time-url\": expected a text"},
      {"a time url without a host", "{\"time-url\": \"http://\"}", "", "\"time-url\": expected an http"},
      {"a setting given twice", "{\"time-url\": \"http://a.example/\",\n \"time-url\": \"http://b.example/\"}", "",
       "settings.json:2:2: the key \"time-url\" is given twice in one object"},
      {"an escaped NUL inside the address", "{\"time-url\": \"http://a.example/\\u0000.b.example/\"}", "",
       "\"time-url\": expected an http:// or https:// address, found one holding a control character"},
      {"a NUL byte in the file", std::string("{\"time-url\": \"http://a.example/") + '\0' + "\"}", "",
       "settings.json:1:32: a NUL byte"},
  };
  for (const Case& c : cases) {
    TempFolder data(c.what.substr(0, 12));
    if (!c.settings.empty()) data.Write("settings.json", c.settings);
    ProgramRun run = RunProgram("--headless --frames 1 " + c.arguments + " --data-dir " + data.root().string(),
                                "FROSTFIRE_TIME_URL=");
    EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << ": " << run.output;
    EXPECT_EQ(Lines(run.output), 1u) << c.what << ": " << run.output;
  }
}

}  // namespace
}  // namespace app_test
