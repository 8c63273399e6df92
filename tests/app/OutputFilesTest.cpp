// The files a run writes on request: --report, --report-plot, --record and --screenshot never
// overwrite one of the data folder's own files (the store, its journals, the lock, the log, the
// settings: by name, through a link or another name of the same file), a final write that fails
// is one line and exit code 2, and a bot session's recording holds its input and replays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/OutputFile.h"
#include "support/PrintCase.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

struct OwnFileCase : test_support::NamedCase {
  std::string option;  // with what it needs beside it
  std::string file;    // in the data folder
  bool throughLink = false;
};

class OutputAtADataFile : public ::testing::TestWithParam<OwnFileCase> {
 protected:
  TempFolder folder;
};

TEST_P(OutputAtADataFile, IsRefusedInOneLineAndTheFileStaysAsItWas) {
  const OwnFileCase& c = GetParam();
  const fs::path data = folder / "data";
  fs::create_directories(data);
  const fs::path own = data / c.file;
  std::ofstream(own) << "what the game keeps here";
  fs::path target = own;
  if (c.throughLink) {
    target = folder / "link";
    fs::create_symlink(own, target);
  }
  ProgramRun run = RunProgram(c.option + " " + target.string() + " --frames 3 --data-dir " + data.string());
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_EQ(Lines(run.output), 1) << run.output;
  EXPECT_NE(run.output.find("the data folder's own " + c.file), std::string::npos) << run.output;
  EXPECT_EQ(Read(own), "what the game keeps here");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputAtADataFile,
    ::testing::Values(OwnFileCase{"ReportOverTheStore", "--headless --autoplay --report", "prefs.sqlite3"},
                      OwnFileCase{"PlotOverTheJournal", "--headless --autoplay --report-plot", "prefs.sqlite3-wal"},
                      OwnFileCase{"RecordOverTheLock", "--record", "frostfire.lock"},
                      OwnFileCase{"ScreenshotOverTheLog", "--screenshot", "frostfire.log"},
                      OwnFileCase{"ReportOverTheSettings", "--headless --autoplay --report", "settings.json"},
                      OwnFileCase{"ReportThroughALinkToTheStore", "--headless --autoplay --report", "prefs.sqlite3", true},
                      OwnFileCase{"RecordThroughALinkToTheShm", "--record", "prefs.sqlite3-shm", true}),
    test_support::CaseName());

TEST(OutputFiles, AReportWhoseWriteFailsIsOneLineAndExitCode2) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TempFolder folder;
  for (const char* option : {"--report", "--report-plot"}) {
    ProgramRun run = RunProgram(std::string("--headless --autoplay --frames 30 ") + option + " /dev/full --data-dir " +
                                (folder / "data").string());
    EXPECT_EQ(run.exitCode, 2) << option << ": " << run.output;
    EXPECT_NE(run.output.find("frostfire: /dev/full: cannot write it (No space left on device)\n"), std::string::npos)
        << run.output;
  }
}

TEST(OutputFiles, AWholeFileIsWrittenOrItsFailureSaid) {
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(WriteWholeFile(folder / "report.json", "{}\n", &error)) << error;
  EXPECT_EQ(Read(folder / "report.json"), "{}\n");
  EXPECT_FALSE(WriteWholeFile(folder / "no-folder" / "report.json", "{}", &error));
  EXPECT_NE(error.find("no-folder/report.json: cannot write it (No such file or directory)"), std::string::npos) << error;
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(WriteWholeFile("/dev/full", "{}", &error));
    EXPECT_EQ(error, "/dev/full: cannot write it (No space left on device)");
  }
}

// The bot's touches are the session's input: its recording replays headless to the same game
// (the recording keeps two decimals of each position, so the distance run may differ in its
// last digits).
TEST(OutputFiles, ABotSessionsRecordingHoldsItsInputAndReplays) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (./test.sh runs the tests under Xvfb)";
  TempFolder folder;
  const fs::path recording = folder / "bot.txt";
  ProgramRun bot = RunProgram("--autoplay --seed 0 --frames 400 --record " + recording.string() + " --data-dir " +
                              (folder / "bot").string());
  ASSERT_EQ(bot.exitCode, 0) << bot.output;
  const std::string events = Read(recording);
  EXPECT_NE(events.find(" down "), std::string::npos) << events.substr(0, 200);
  EXPECT_GT(Lines(events), 20);
  ProgramRun replay = RunProgram("--headless --seed 0 --frames 400 --replay " + recording.string() + " --data-dir " +
                                 (folder / "replay").string());
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  auto withoutRunDistance = [](std::string dump) {
    const size_t at = dump.find("\"runDist\"");
    if (at != std::string::npos) dump.erase(at, dump.find('\n', at) - at);
    return dump;
  };
  const std::string played = RunProgram("--dump-save --data-dir " + (folder / "bot").string()).output;
  EXPECT_NE(played.find("\"wood\""), std::string::npos) << played;
  EXPECT_EQ(withoutRunDistance(RunProgram("--dump-save --data-dir " + (folder / "replay").string()).output),
            withoutRunDistance(played));
}

}  // namespace
