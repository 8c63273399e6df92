// The frostfire program as a newcomer runs it: exit codes, one-line errors for bad options and
// bad content (the stored record untouched), the save dump, and the data folder: unwritable, in
// use by a running game, a store that is locked, damaged or holds damaged records.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "engine/serial/Base64.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

// Drives the built frostfire binary as a separate process and judges it by its exit code, its
// printed text and what it leaves in the data folder. A test typically prepares a data or content
// folder through an earlier game run, SQL or plain file writes, runs the game on it, and reads the
// stored state back with a --dump-save run. The exit codes it holds the program to are 0 for a
// good run, 2 for a refused start and 3 for a failed last save. The Program fixture gives every
// test its own temporary folder, so order between tests does not matter. The windowed tests at the
// end are built only with FROSTFIRE_HAS_RENDER and skip without a display.
extern char** environ;

namespace {

namespace fs = std::filesystem;

ProgramRun Frostfire(const std::string& arguments) { return RunProgram(arguments); }

class Program : public ::testing::Test {
 protected:
  // Only the shared data folder is made here; tests that need an untouched or odd folder use
  // another name under dir.
  void SetUp() override { fs::create_directories(dir / "data"); }

  // A content folder holding the real configuration and the given scene 0.
  std::string ContentWithScene(const std::string& scene) {
    // The counter moves before it is used, giving content-1, content-2 and so on. Each call needs
    // its own folder because a table of cases writes all its scenes before the first run.
    fs::path content = dir / ("content-" + std::to_string(++contents));
    fs::create_directories(content / "scenes");
    // Without the recursive option, folders below config would be left out of the copy. Only
    // config and the one scene go in; levels and templates are absent here.
    fs::copy(fs::path(FROSTFIRE_SOURCE_CONTENT_DIR) / "config", content / "config", fs::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the scene is fully on disk
    // before the program reads it.
    std::ofstream(content / "scenes" / "0.json") << scene;
    return content.string();
  }
  std::string Data() const { return (dir / "data").string(); }

  TempFolder folder;
  // A reference into folder, so it has to stay declared after it: members are initialised in the
  // order of their declaration.
  const fs::path& dir = folder.root();
  // Shared by ContentWithScene and the tests that copy the whole content, which keeps their folder
  // names from clashing.
  int contents = 0;
};

// The dump is a second process, so it finds the tutorial step only if the first run put the record
// on disk before it ended.
TEST_F(Program, RunsTheGameHeadlessAndStoresTheRecord) {
  ProgramRun run = Frostfire("--headless --frames 120 --data-dir " + Data());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  ProgramRun dump = Frostfire("--dump-save --data-dir " + Data());
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_NE(dump.output.find("\"tutorialStep\": \"upgradeFirstCampfire\""), std::string::npos) << dump.output;
}

// The data folder exists but no game has run in it; having nothing to show is a success, not an
// error.
TEST_F(Program, AnEmptyStoreSaysSo) {
  ProgramRun dump = Frostfire("--dump-save --data-dir " + Data());
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_NE(dump.output.find("empty"), std::string::npos);
}

// A scene whose one object holds its children `depth` deep.
std::string NestedScene(int depth) {
  // The text stays well-formed at any depth, so depth alone can be the reason for a refusal. A
  // depth of 2 gives {"objects": [{"name": "N", "children": [{"name": "N", "children": []}]}]}.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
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
      {"number beyond the JSON reader's range", "--headless --frames 1 --data-dir " + Data() + " --content " +
                                                    ContentWithScene(R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})"),
       "scenes/0.json:1:41: the number 1e999 is too large"},
      {"children nested fifty thousand deep", "--headless --frames 1 --data-dir " + Data() + " --content " +
                                                  ContentWithScene(NestedScene(50000)),
       "nest deeper than"},
      {"NaN frame time", "--headless --frames 1 --dt nan --data-dir " + Data(), "--dt: expected a frame time"},
      {"infinite frame time", "--headless --frames 1 --dt inf --data-dir " + Data(), "--dt: expected a frame time"},
      {"frame time of zero", "--headless --frames 1 --dt 0 --data-dir " + Data(), "--dt: expected a frame time"},
      {"NaN minutes", "--headless --autoplay --autoplay-minutes nan --data-dir " + Data(), "--autoplay-minutes: expected"},
      {"negative minutes", "--headless --autoplay --autoplay-minutes -1 --data-dir " + Data(), "--autoplay-minutes: expected"},
      {"frames beyond a 64-bit count", "--headless --frames 99999999999999999999 --data-dir " + Data(),
       "--frames: expected a number of frames"},
      {"negative frames", "--headless --frames -5 --data-dir " + Data(), "--frames: expected a number of frames"},
      {"frames given as nothing after =", "--frames= --headless --data-dir " + Data(),
       "--frames: expected a value after \"=\", found nothing"},
      {"frames in hexadecimal", "--headless --frames 0x10 --data-dir " + Data(), "--frames: expected a number of frames"},
      {"seed beyond 32 bits", "--headless --frames 1 --seed 4294967296 --data-dir " + Data(), "--seed: expected a seed"},
      {"empty seed", "--headless --frames 1 --seed '' --data-dir " + Data(), "--seed: expected a seed"},
      {"empty level name", "--prepare-level ''", "--prepare-level: expected a value, found nothing"},
      {"empty data folder", "--headless --frames 1 --data-dir ''", "--data-dir: expected a value"},
      {"empty replay", "--headless --replay '' --data-dir " + Data(), "--replay: expected a value"},
      {"odd window size", "--headless --frames 1 --size 0x0 --data-dir " + Data(), "--size: expected WxH"},
      {"headless screenshot", "--headless --frames 1 --screenshot " + (dir / "s.png").string() + " --data-dir " + Data(),
       "--screenshot needs the window"},
      {"headless recording", "--headless --frames 1 --record " + (dir / "r.txt").string() + " --data-dir " + Data(),
       "--record needs the window"},
      {"headless statistics", "--headless --frames 1 --stats --data-dir " + Data(), "--stats needs the window"},
      {"report into a folder", "--headless --autoplay --report " + dir.string() + " --data-dir " + Data(),
       "--report: " + dir.string() + " is a folder"},
  };
  for (const Case& c : cases) {
    ProgramRun run = Frostfire(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << ": " << run.output;
    // Exactly one newline in the whole output, so a second message or a stray log line fails the
    // case even when the expected text is there.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.what << ": " << run.output;
  }
}

// An SQL script run on a file, as another program would.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // In a helper, a failed ASSERT leaves only the helper; the calling test carries on and fails
  // again at its own checks.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // EXPECT rather than ASSERT, so that the message is freed and the database closed even when the
  // script fails. The error pointer stays null when there is no message to print.
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  // Closing ends this connection's hold on the file before the program opens it.
  sqlite3_close(db);
}

// Maps each entry's name to its bytes, so comparing two snapshots shows a file that was added,
// removed or altered. Permissions and times are not compared.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// Counts newlines, not pieces of text: "a\nb" counts as 1. The unsigned result is why callers
// compare with 1u.
size_t Lines(const std::string& output) { return static_cast<size_t>(std::count(output.begin(), output.end(), '\n')); }

// A game left running in the background until stopped (SIGTERM, as Ctrl-C would).
class RunningGame {
 public:
  // Waits for the journal for at most about ten seconds (1000 polls of 10 ms) and then returns
  // without a failure, so the caller has to check that the file is there.
  explicit RunningGame(const std::string& dataDir, const fs::path& output) {
    // The binary is started directly rather than through a shell, so pid_ is the game's own
    // process: the one a second game names in its message and the one SIGTERM has to reach.
    // Without --frames there is no frame count to end the run.
    std::vector<std::string> args = {FROSTFIRE_BINARY, "--headless", "--data-dir", dataDir};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and stay
    // unchanged until the spawn. The closing null marks the end of the list for posix_spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: descriptor 1 is opened on the file first,
    // then 2 becomes a copy of it. The other way round, errors would go to the test's own output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Up once its store is open (its journal file is there): the lock was taken before that.
    for (int i = 0; i < 1000 && !fs::exists(fs::path(dataDir) / "prefs.sqlite3-wal"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Covers a test that leaves early through a failed ASSERT, so no game is left running on a
  // folder about to be removed. After an explicit Stop, pid_ is -1 and nothing happens here.
  ~RunningGame() {
    if (pid_ > 0) Stop();
  }
  pid_t pid() const { return pid_; }
  // The exit code after SIGTERM.
  int Stop() {
    // Call Stop once at most: it sets pid_ to -1, and kill with -1 addresses every process the
    // user may signal.
    kill(pid_, SIGTERM);
    int status = 0;
    // Blocks until the game has ended and collects its status, so whatever the process held is
    // released by the time Stop returns.
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A game that SIGTERM killed outright gives -1; a real exit code means that it handled the
    // signal and ended by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

TEST_F(Program, ContentThatCannotLoadStopsTheGameAndLeavesTheStoredRecordAsItWas) {
  ASSERT_EQ(Frostfire("--headless --frames 60 --data-dir " + Data()).exitCode, 0);
  // The dump's text is the baseline that every case is compared with.
  const std::string before = Frostfire("--dump-save --data-dir " + Data()).output;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;  // to a copy of the shipped content
    std::string expected;
  };
  const Case cases[] = {
      {"missing level template", [](const fs::path& c) { fs::remove(c / "levels" / "Level_1.json"); },
       "levels/Level_1.json: no such level template"},
      {"level nested too deep",
       [](const fs::path& c) {
         std::string level = R"({"name": "Level_1", "children": [)";
         for (int i = 0; i < 30000; ++i) level += R"({"name": "N", "children": [)";
         std::ofstream(c / "levels" / "Level_1.json") << level;
       },
       "levels/Level_1.json:1:"},
      {"template with a number beyond range",
       [](const fs::path& c) { std::ofstream(c / "templates" / "Player.json") << R"({"name": "P", "scale": [1e400, 1, 1]})"; },
       "templates/Player.json:1:"},
      {"folder where a template goes",
       [](const fs::path& c) {
         // The file has to go first, since a folder cannot be created under a name that a plain
         // file holds.
         fs::remove(c / "templates" / "Player.json");
         fs::create_directories(c / "templates" / "Player.json");
       },
       "templates/Player.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages its own full copy, so the damage of one case cannot cause the error of the
    // next.
    const fs::path content = dir / ("content-" + std::to_string(++contents));
    fs::copy(FROSTFIRE_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
    c.damage(content);
    ProgramRun run = Frostfire("--headless --frames 60 --content " + content.string() + " --data-dir " + Data());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    EXPECT_EQ(Lines(run.output), 1u) << run.output;
    // All cases share one data folder. Checking after each one ties a changed record to the case
    // that changed it, and shows that the next case starts from the same record.
    EXPECT_EQ(Frostfire("--dump-save --data-dir " + Data()).output, before);
  }
}

TEST_F(Program, ADataFolderThatCannotBeWrittenIsOneLineAndExitCode2) {
  struct Case {
    const char* what;
    // Called in the loop right before the run, not while the table is built, so each folder is
    // prepared only when its turn comes.
    std::function<fs::path()> make;  // the data folder
    std::string expected;
  };
  // A vector rather than an array, because the permission case is added only when the test does
  // not run as root.
  std::vector<Case> cases = {
      {"under a plain file",
       [&] {
         // A plain file as the parent makes creating the folder fail for every user, root
         // included, so this case needs no permission check.
         std::ofstream(dir / "file") << "x";
         return dir / "file" / "data";
       },
       "cannot create the data folder"},
      {"the log cannot be opened",
       [&] {
         // A folder that holds the log's name cannot be opened for writing. Like the lock case
         // below, this blocks root as well.
         fs::create_directories(dir / "log-blocked" / "frostfire.log");
         return dir / "log-blocked";
       },
       "log-blocked: the data folder cannot be written"},
      {"the lock cannot be created",
       [&] {
         fs::create_directories(dir / "lock-blocked" / "frostfire.lock");
         return dir / "lock-blocked";
       },
       "lock-blocked: the data folder cannot be written (frostfire.lock: Is a directory)"},
  };
  if (geteuid() != 0)  // permissions do not hold root back
    cases.push_back({"without write permission, holding an earlier run's store",
                     [&] {
                       // The folder does not exist yet; this run creates it and leaves a store
                       // inside. Only then is write permission taken away, so the refusal concerns
                       // a folder that worked before.
                       fs::path data = dir / "read-only";
                       EXPECT_EQ(Frostfire("--headless --frames 10 --data-dir " + data.string()).exitCode, 0);
                       // Read and execute remain, so the folder can still be listed and entered,
                       // but no file can be created in it.
                       fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
                       return dir / "read-only";
                     },
                     "read-only: the data folder cannot be written (Permission denied)"});
  for (const Case& c : cases) {
    fs::path data = c.make();
    ProgramRun run = Frostfire("--headless --frames 10 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << ": " << run.output;
    EXPECT_EQ(Lines(run.output), 1u) << c.what << ": " << run.output;
  }
  // As root the read-only folder was never made; the error code overload then reports that quietly
  // instead of throwing.
  std::error_code ec;
  fs::permissions(dir / "read-only", fs::perms::owner_all, ec);  // so that TearDown can remove it
}

TEST_F(Program, ASecondGameOnTheSameDataFolderRefusesToStartAndTheDumpRunsBesideIt) {
  ASSERT_EQ(Frostfire("--headless --frames 120 --data-dir " + Data()).exitCode, 0);
  // Taken before the background game starts, to compare with the dump made while that game runs.
  std::string firstRecord = Frostfire("--dump-save --data-dir " + Data()).output;
  RunningGame first(Data(), dir / "first.txt");
  // RunningGame gives up waiting silently, so this stops the test when the game never came up; the
  // checks below would mean nothing without it.
  ASSERT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3-wal")) << "the first game started";

  ProgramRun second = Frostfire("--headless --frames 10 --data-dir " + Data());
  EXPECT_EQ(second.exitCode, 2) << second.output;
  // The number has to be that of the first game, which shows that the second found out who holds
  // the folder, not merely that something failed.
  EXPECT_NE(second.output.find("the data folder is in use by another running frostfire (process " +
                               std::to_string(first.pid()) + ")"),
            std::string::npos)
      << second.output;
  EXPECT_EQ(Lines(second.output), 1u) << second.output;

  ProgramRun dump = Frostfire("--dump-save --data-dir " + Data());
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_EQ(dump.output, firstRecord) << "read beside the running game, through its journal";

  // Exit code 0 shows that SIGTERM ends the game in an orderly way. Stop also waits for the
  // process, so the next run cannot meet a lock that is still held.
  EXPECT_EQ(first.Stop(), 0);
  EXPECT_EQ(Frostfire("--headless --frames 10 --data-dir " + Data()).exitCode, 0) << "free again once it stopped";
}

TEST_F(Program, TheDumpChangesNothingInTheDataFolder) {
  ASSERT_EQ(Frostfire("--headless --frames 120 --data-dir " + Data()).exitCode, 0);
  // Opening a store with a write-ahead log normally creates files beside it, even just to read.
  // That is why the whole folder is compared and not only the store.
  auto before = Snapshot(dir / "data");
  ProgramRun dump = Frostfire("--dump-save --data-dir " + Data());
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_EQ(Snapshot(dir / "data"), before);
}

TEST_F(Program, ALastSaveThatFailedEndsTheRunWithExitCode3) {
  // A first run without interference creates the store that the other connection then locks.
  ASSERT_EQ(Frostfire("--headless --frames 60 --data-dir " + Data()).exitCode, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "data" / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
  // statement, and the game could save freely.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);  // another program writing
  ProgramRun locked = Frostfire("--headless --frames 60 --data-dir " + Data());
  // The lock is given up before the closing run at the end, which has to save successfully.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The store can still be read while another connection holds the write lock, so the game starts
  // and plays; only saving fails, hence 3 and not the 2 of a refused start.
  EXPECT_EQ(locked.exitCode, 3) << locked.output;
  EXPECT_NE(locked.output.find("frostfire: the last save failed ("), std::string::npos) << locked.output;
  EXPECT_NE(locked.output.find("prefs.sqlite3: database is locked"), std::string::npos) << locked.output;
  // Cuts out the last line: size() - 2 starts the search before the final newline. With "a\nb\n"
  // the search starts at index 2, finds the newline at 1, and the line starts at 2. With a single
  // line nothing is found, npos + 1 wraps to 0 and the whole text is taken. The outer rfind from 0
  // tests for the beginning.
  EXPECT_EQ(locked.output.substr(locked.output.rfind('\n', locked.output.size() - 2) + 1).rfind("frostfire: the last save failed (", 0), 0u)
      << "its line is the last: " << locked.output;
  EXPECT_EQ(Frostfire("--headless --frames 60 --data-dir " + Data()).exitCode, 0) << "saves go through again";
}

TEST_F(Program, AStoreTheGameCannotReadIsOneLineAndExitCode2ForTheGameAndTheDump) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;  // writes the data folder's store
    std::string expected;
  };
  const Case cases[] = {
      {"not a database", [](const fs::path& f) { std::ofstream(f) << std::string(200, '#'); },
       "file is not a database"},
      {"a table that allows NULL",
       [](const fs::path& f) { Sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value)"); },
       "its table is prefs(key TEXT PRIMARY KEY, type TEXT, value (no type))"},
      {"a damaged page",
       [](const fs::path& f) {
         // 200 rows of 500 characters make 100000 bytes, more than 24 pages of 4096 bytes, so the
         // page overwritten below exists and belongs to the middle of the file.
         Sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                "INSERT INTO prefs SELECT 'k' || i, 'string', printf('%.500c', 'x') FROM n");
         // Opening for both reading and writing keeps the existing bytes; an output stream alone
         // would empty the file.
         std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
         // Offset 16384 is the start of the fifth page. The first page, with the file header and
         // the schema, stays intact, so the file still opens as a database.
         file.seekp(4 * 4096);
         file << std::string(4096, '\x55');
       },
       "the preference store is damaged"},
  };
  int n = 0;
  for (const Case& c : cases) {
    fs::path data = dir / ("store" + std::to_string(++n));
    fs::create_directories(data);
    c.make(data / "prefs.sqlite3");
    auto before = Snapshot(data);
    // Both commands run on the same folder, game first, so the dump also has to give its verdict
    // on a store the game has already refused.
    for (const char* command : {"--headless --frames 10", "--dump-save"}) {
      ProgramRun run = Frostfire(std::string(command) + " --data-dir " + data.string());
      EXPECT_EQ(run.exitCode, 2) << c.what << ", " << command << ": " << run.output;
      EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << ", " << command << ": " << run.output;
      EXPECT_EQ(Lines(run.output), 1u) << c.what << ", " << command << ": " << run.output;
    }
    // Only the store file is compared, because the game may leave its log and lock file beside it.
    EXPECT_EQ(Snapshot(data)["prefs.sqlite3"], before["prefs.sqlite3"]) << c.what << ": the store is left as it was";
  }
}

TEST_F(Program, DamagedRecordsNeitherStopTheGameNorTheDumpAndAreKeptAside) {
  struct Case {
    const char* what;
    std::string row;  // the stored type and value, as SQL
    std::string reason;
  };
  // Builds the type and value columns for the INSERT, with the bytes as Base64 text. That alphabet
  // has no quote character, so the result fits between SQL quotes as it is.
  auto encoded = [](const std::string& bytes) {
    return "'string', '" + EncodeBase64(std::vector<uint8_t>(bytes.begin(), bytes.end())) + "'";
  };
  const Case cases[] = {
      {"nesting tens of thousands deep", encoded(std::string(40000, '\x81') + '\0'), "nested more than 64 deep"},
      {"invalid UTF-8 in a text", encoded("\xA1\x6CtutorialStep\x62\xFF\xFE"), "is not valid UTF-8"},
      {"a length far beyond the data", encoded("\xA1\x65Level\x7A\xFF\xFF\xFF\xF0"), "declares 4294967280 bytes"},
      {"a number", "'int', 12345", "it is stored as the int 12345, not as text"},
      {"a blob", "'string', X'DEADBEEF'", "it is stored as a blob of 4 bytes under the type 'string'"},
  };
  int n = 0;
  for (const Case& c : cases) {
    fs::path data = dir / ("records" + std::to_string(++n));
    fs::create_directories(data);
    // The table has the form the game expects, so the store itself is accepted and only the record
    // under saveKey is at fault.
    Sql(data / "prefs.sqlite3", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                                "INSERT INTO prefs VALUES ('saveKey', " + c.row + ")");
    // The dump has to come before the game run, which replaces the record under saveKey with that
    // of a new game.
    ProgramRun dump = Frostfire("--dump-save --data-dir " + data.string());
    EXPECT_EQ(dump.exitCode, 0) << c.what << ": " << dump.output;
    EXPECT_NE(dump.output.find("Player record (\"saveKey\") cannot be read: "), std::string::npos)
        << c.what << ": " << dump.output;
    EXPECT_NE(dump.output.find(c.reason), std::string::npos) << c.what << ": " << dump.output;

    ProgramRun game = Frostfire("--headless --frames 30 --data-dir " + data.string());
    EXPECT_EQ(game.exitCode, 0) << c.what << ": " << game.output;
    ProgramRun after = Frostfire("--dump-save --data-dir " + data.string());
    EXPECT_NE(after.output.find("\"tutorialStep\": \"upgradeFirstCampfire\""), std::string::npos)
        << c.what << ": a first run was saved: " << after.output;
    // The damaged record has to survive under a key of its own that starts with
    // saveKey.unreadable, beside the newly saved one.
    EXPECT_NE(after.output.find("  saveKey.unreadable."), std::string::npos) << c.what << ": " << after.output;
  }
}

TEST_F(Program, ARecordOfAnotherVersionLoadsAndTheDumpNamesTheFieldsThisVersionSkips) {
  std::ifstream in(fs::path(FROSTFIRE_FUZZ_CORPUS_DIR) / "record" / "accept-later-version.txt");
  // Takes the whole file as it is and puts it between single quotes in the SQL below, so the
  // corpus file must not hold a quote.
  std::string later(std::istreambuf_iterator<char>(in), {});
  Sql(dir / "data" / "prefs.sqlite3", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                                      "INSERT INTO prefs VALUES ('saveKey', 'string', '" + later + "')");
  ProgramRun dump = Frostfire("--dump-save --data-dir " + Data());
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_NE(dump.output.find("Fields this version of the game does not know (skipped when it loads the record): "
                             "/house/garden /house/rooms/1/paint /pets"),
            std::string::npos)
      << dump.output;

  ProgramRun game = Frostfire("--headless --frames 60 --data-dir " + Data());
  EXPECT_EQ(game.exitCode, 0) << game.output;
  // The game separates the field paths with commas where the dump uses spaces, so the two messages
  // need separate expected texts.
  EXPECT_NE(game.output.find("does not know: /house/garden, /house/rooms/1/paint, /pets"), std::string::npos)
      << game.output;
  ProgramRun after = Frostfire("--dump-save --data-dir " + Data());
  // The tutorial may have moved on from the saved cleanRoom (its room is already clean), never back.
  EXPECT_NE(after.output.find("\"tutorialStep\": "), std::string::npos) << after.output;
  // The first step would mean that the record was dropped and a new game begun, which is how an
  // unreadable record ends.
  EXPECT_EQ(after.output.find("\"tutorialStep\": \"upgradeFirstCampfire\""), std::string::npos)
      << "the progress was kept: " << after.output;
  // A value from the stored record has to come through loading, 60 frames and saving unchanged.
  EXPECT_NE(after.output.find("\"runDist\": 5321.25"), std::string::npos) << after.output;
  EXPECT_EQ(after.output.find("unreadable"), std::string::npos) << after.output;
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
  // Looks at every 97th pixel (388 bytes of RGBA), about 5300 of the 518400. As 97 does not divide
  // the width of 540, the samples move across the columns instead of staying in a few of them.
  // Alpha is left out of the colour.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 97)
    colours.insert((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
  EXPECT_GT(colours.size(), 100u) << "snow, trees, the character and the HUD: far from a blank frame";
  if (fs::exists(fs::path(FROSTFIRE_BINARY).parent_path() / "ui-atlas.bin")) {
    EXPECT_FALSE(fs::exists(dir / "data" / "cache" / "ui-atlas.bin")) << "a first start reads the atlas of the build";
  }
}

TEST_F(Program, ARecordedWindowSessionReplaysHeadlessToTheSameRecord) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (./test.sh runs the tests under Xvfb)";
  std::string walk = std::string(FROSTFIRE_TESTS_DIR) + "/e2e/replays/walk-to-tree.replay";
  std::string recording = (dir / "session.txt").string();
  // Two separate data folders, so both sessions begin without a record and neither sees what the
  // other saved.
  std::string windowData = (dir / "window").string(), headlessData = (dir / "headless").string();
  // The window plays the walk as mouse input and records what it got.
  ProgramRun window = Frostfire("--seed 0 --replay " + walk + " --record " + recording + " --data-dir " + windowData);
  ASSERT_EQ(window.exitCode, 0) << window.output;
  // Replays the recording and not the original walk, so an event lost or shifted while recording
  // shows as a different record. The seed has to be the same as in the window run.
  ProgramRun headless = Frostfire("--headless --seed 0 --replay " + recording + " --data-dir " + headlessData);
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  std::string windowRecord = Frostfire("--dump-save --data-dir " + windowData).output;
  EXPECT_NE(windowRecord.find("\"wood\": "), std::string::npos) << windowRecord;
  EXPECT_EQ(Frostfire("--dump-save --data-dir " + headlessData).output, windowRecord);
}

}  // namespace
#endif
