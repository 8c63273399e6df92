// The data folder's own files as the program finds them: something other than a plain file
// where the log, the settings, the lock or the store belongs is refused in one line (exit code 2)
// without being opened, so that nothing blocks and nothing is written through a link; the log
// keeps what was logged when the game is killed. Covers InstanceLock, the settings file, the log's
// place and Log's flushing as the program uses them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolderFiles, WhatIsNotAPlainFileWhereTheGameKeepsOneIsRefusedInOneLineWithoutWaiting) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& data)> make;
    std::string expected;  // part of the one line
  };
  const Case cases[] = {
      {"a FIFO for the log", [](const fs::path& d) { mkfifo((d / "frostfire.log").c_str(), 0644); },
       "the data folder cannot be written (frostfire.log is a FIFO (named pipe), not a plain file: move it away)"},
      {"the log a link to the store",
       [](const fs::path& d) { fs::create_symlink(d / "prefs.sqlite3", d / "frostfire.log"); },
       "frostfire.log is a symbolic link; the game keeps only a plain file there"},
      {"a FIFO for the settings", [](const fs::path& d) { mkfifo((d / "settings.json").c_str(), 0644); },
       "settings.json is a FIFO (named pipe), not a plain file"},
      {"the settings a link to an endless device",
       [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "settings.json"); },
       "settings.json is a symbolic link to a character device, not a plain file"},
      {"the lock a link to the store",
       [](const fs::path& d) { fs::create_symlink(d / "prefs.sqlite3", d / "frostfire.lock"); },
       "(frostfire.lock: a symbolic link, where the game keeps a plain file; remove it)"},
      {"the lock another name of the store",
       [](const fs::path& d) { fs::create_hard_link(d / "prefs.sqlite3", d / "frostfire.lock"); },
       "(frostfire.lock: another name of a file kept elsewhere (a hard link)"},
      {"a FIFO for the lock", [](const fs::path& d) { mkfifo((d / "frostfire.lock").c_str(), 0644); },
       "(frostfire.lock: not a plain file; remove it)"},
  };
  TempFolder folder;
  int n = 0;
  for (const Case& c : cases) {
    const fs::path data = folder / ("data" + std::to_string(++n));
    // A store from an earlier run, to see that nothing is written through a link to it.
    ASSERT_EQ(RunProgram("--headless --frames 5 --data-dir " + data.string()).exitCode, 0);
    fs::remove(data / "frostfire.log");
    fs::remove(data / "frostfire.lock");
    c.make(data);
    const std::string store = Bytes(data / "prefs.sqlite3");
    // NOTE: `timeout` turns a start that blocks into a failure instead of a hang.
    ProgramRun run = RunProgram("--headless --frames 5 --data-dir " + data.string(), "FROSTFIRE_TIME_URL= timeout 20");
    EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << ": " << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.what << ": " << run.output;
    EXPECT_EQ(Bytes(data / "prefs.sqlite3"), store) << c.what << ": the store is as it was";
  }
}

TEST(DataFolderFiles, AKilledGameLeavesTheWarningsItLoggedInTheLog) {
  TempFolder data;
  // Nothing answers on port 9: the network clock logs a warning at once, then retries for ever.
  ProgramRun run = RunProgram("--headless --data-dir " + data.root().string(),
                              "FROSTFIRE_TIME_URL=http://127.0.0.1:9/ timeout -s KILL 3");
  EXPECT_EQ(run.exitCode, 128 + 9) << "timeout reports the kill: " << run.output;
  const std::string log = data.Read("frostfire.log");
  EXPECT_NE(log.find("[warning] getting real datetime... Error: "), std::string::npos) << log;
}

}  // namespace
}  // namespace app_test
