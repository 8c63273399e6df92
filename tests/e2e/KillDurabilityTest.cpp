// Sudden death of the real program: a headless bot run of frostfire is killed with SIGKILL again
// and again on the same data folder (InstanceLock, SqlitePreferenceStore, PlayerDataInstaller,
// DumpSave). After every kill the store passes SQLite's integrity check, the player record loads,
// the tutorial step has not gone back, and the lock the dead run held does not refuse the next.
// Labelled "durability": ctest -L durability runs it alone.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/Paths.h"
#include "data/PlayerData.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/RecordDecoder.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Where a kill lands.
enum class KillMoment {
  StartUp,    // while the program opens the store, loads the level and the record
  AfterSave,  // at a write to the store's journal: inside a commit or just after it
  MidPlay,    // anywhere in the bot's play
};

const char* Name(KillMoment m) {
  switch (m) {
    case KillMoment::StartUp: return "start-up";
    case KillMoment::AfterSave: return "after a save";
    case KillMoment::MidPlay: return "mid-play";
  }
  return "?";
}

struct Kill {
  KillMoment moment;
  int amount;  // milliseconds after the start, or the journal write to kill at
};

// Twenty kills from a fixed seed: the same moments on every run of the test.
std::vector<Kill> KillPlan() {
  std::mt19937 random(16'2016);
  std::vector<KillMoment> moments;
  for (int i = 0; i < 5; ++i) moments.push_back(KillMoment::StartUp);
  for (int i = 0; i < 7; ++i) moments.push_back(KillMoment::AfterSave);
  for (int i = 0; i < 7; ++i) moments.push_back(KillMoment::MidPlay);
  std::shuffle(moments.begin(), moments.end(), random);
  moments.insert(moments.begin(), KillMoment::MidPlay);  // the first run gets as far as its first saves
  std::vector<Kill> plan;
  for (KillMoment m : moments) {
    int amount = 0;
    if (m == KillMoment::StartUp) amount = std::uniform_int_distribution<int>(0, 40)(random);
    if (m == KillMoment::AfterSave) amount = std::uniform_int_distribution<int>(1, 12)(random);
    if (m == KillMoment::MidPlay) amount = std::uniform_int_distribution<int>(150, 1200)(random);
    plan.push_back({m, amount});
  }
  return plan;
}

// The program started with its output appended to `log`; its process id, or -1.
pid_t Start(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  std::vector<char*> argv;
  std::string program = FROSTFIRE_BINARY;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// The exit status when the process has ended by itself, else empty.
std::optional<int> Ended(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
  return status;
}

// Waits until the `count`-th write to the store's journal, or until `limit`. Watching the
// folder before the program starts, so that no write is missed; false when the time ran out or
// the program ended.
bool WaitForJournalWrites(int watch, pid_t pid, int count, Clock::time_point limit) {
  const std::string journal = PreferenceStoreFile("").filename().string() + "-wal";
  alignas(inotify_event) char buffer[4096];
  while (count > 0 && Clock::now() < limit) {
    ssize_t n = read(watch, buffer, sizeof buffer);
    if (n <= 0) {
      siginfo_t info{};
      // WNOWAIT: an ended program is left for the caller to reap and judge.
      if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
        return false;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      continue;
    }
    for (char* p = buffer; p < buffer + n;) {
      auto* event = reinterpret_cast<inotify_event*>(p);
      if (event->len > 0 && journal == event->name) --count;
      p += sizeof(inotify_event) + event->len;
    }
  }
  return count <= 0;
}

// What a kill left behind, read the way the next start reads it, without changing it.
struct Found {
  bool storeExists = false;
  std::string integrity;                // "ok", or what SQLite reported
  std::optional<std::string> record;    // the stored record's text
  std::string recordType;               // the type column of the record's row
  std::vector<std::string> asideKeys;   // records the game found unreadable and kept aside
};

Found ReadStore(const std::filesystem::path& dataDir) {
  Found found;
  const std::filesystem::path file = PreferenceStoreFile(dataDir);
  found.storeExists = std::filesystem::exists(file);
  if (!found.storeExists) return found;
  sqlite3* db = nullptr;
  const std::string uri = "file:" + file.string() + "?mode=ro";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    found.integrity = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close_v2(db);
    return found;
  }
  auto rows = [&](const char* sql, auto&& each) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      found.integrity += std::string(found.integrity.empty() ? "" : "; ") + sql + ": " + sqlite3_errmsg(db);
      return;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) each(s);
    if (rc != SQLITE_DONE)
      found.integrity += std::string(found.integrity.empty() ? "" : "; ") + sql + ": " + sqlite3_errmsg(db);
    sqlite3_finalize(s);
  };
  auto text = [](sqlite3_stmt* s, int column) {
    const void* bytes = sqlite3_column_blob(s, column);
    return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(s, column)))
                 : std::string();
  };
  std::string integrity;
  rows("PRAGMA integrity_check", [&](sqlite3_stmt* s) { integrity += (integrity.empty() ? "" : "; ") + text(s, 0); });
  found.integrity = integrity + (found.integrity.empty() ? "" : " / " + found.integrity);
  bool table = false;
  rows("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", [&](sqlite3_stmt*) { table = true; });
  if (table) {
    rows("SELECT key, type, value FROM prefs", [&](sqlite3_stmt* s) {
      std::string key = text(s, 0);
      if (key == Tarvel::PlayerDataInstaller::saveKey) {
        found.recordType = text(s, 1);
        found.record = text(s, 2);
      } else if (key.rfind(std::string(Tarvel::PlayerDataInstaller::saveKey) + ".unreadable.", 0) == 0) {
        found.asideKeys.push_back(key);
      }
    });
  }
  sqlite3_close_v2(db);
  return found;
}

// True when no process holds the data folder's lock (the kernel let a dead one's go).
bool LockIsFree(const std::filesystem::path& dataDir) {
  int fd = open(LockFile(dataDir).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // no lock file yet: the run died before taking it
  bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

std::string Tail(const std::string& text, size_t lines = 30) {
  size_t at = text.size();
  for (size_t i = 0; i <= lines && at != std::string::npos && at > 0; ++i) at = text.rfind('\n', at - 1);
  return at == std::string::npos ? text : text.substr(at + 1);
}

TEST(KillDurability, TwentyKillsLeaveASoundStoreAndATutorialThatNeverGoesBack) {
  TempFolder folder;
  const std::filesystem::path data = folder / "data", log = folder / "runs.log";
  std::filesystem::create_directories(data);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0) << std::strerror(errno);
  ASSERT_GE(inotify_add_watch(watch, data.c_str(), IN_MODIFY), 0) << std::strerror(errno);

  const std::vector<Kill> plan = KillPlan();
  int lastStep = -1;  // none saved yet
  int killedAfterSave = 0, lockLeftBehind = 0;
  std::string trace;  // what each kill met, for the messages of the checks at the end
  bool tutorialEnded = false;
  for (size_t i = 0; i < plan.size() && !tutorialEnded; ++i) {
    const Kill& kill = plan[i];
    SCOPED_TRACE("kill " + std::to_string(i + 1) + " (" + Name(kill.moment) + ", " + std::to_string(kill.amount) + ")");
    char drain[4096];
    while (read(watch, drain, sizeof drain) > 0) {
    }

    const Clock::time_point started = Clock::now();
    pid_t pid = Start({"--headless", "--autoplay", "--seed", std::to_string(16 + i), "--data-dir", data.string(),
                       "--time-url", "http://127.0.0.1:1/"},
                      log);
    ASSERT_GT(pid, 0) << "cannot start " << FROSTFIRE_BINARY;
    bool metWrite = false;
    if (kill.moment == KillMoment::AfterSave) {
      // Late in the tutorial the bot may go seconds without a save; it is then killed mid-play.
      metWrite = WaitForJournalWrites(watch, pid, kill.amount, started + std::chrono::seconds(2));
      killedAfterSave += metWrite;
    } else {
      std::this_thread::sleep_until(started + milliseconds(kill.amount));
    }
    const Clock::time_point killedAt = Clock::now();
    std::optional<int> ended = Ended(pid);
    int status = 0;
    if (!ended) {
      ::kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    if (ended || !WIFSIGNALED(status)) {
      // Only a bot that finished the tutorial ends by itself before its kill.
      status = ended.value_or(status);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "the run ended by itself before its kill, status " << status << ":\n" << Tail(folder.Read("runs.log"));
      tutorialEnded = true;
    }

    EXPECT_TRUE(LockIsFree(data)) << "the dead run's lock is still held";
    if (std::filesystem::exists(LockFile(data))) ++lockLeftBehind;

    const Found found = ReadStore(data);
    if (!found.storeExists) {
      ASSERT_EQ(lastStep, -1) << "the store disappeared";
      continue;
    }
    ASSERT_EQ(found.integrity, "ok") << "the store is damaged";
    EXPECT_TRUE(found.asideKeys.empty()) << "a run found the record unreadable and kept it aside as "
                                         << found.asideKeys.front();
    if (!found.record) {
      ASSERT_EQ(lastStep, -1) << "the saved record disappeared";
      continue;
    }
    ASSERT_EQ(found.recordType, "string");
    const std::string& text = *found.record;
    Tarvel::PlayerRecordDecode decoded =
        Tarvel::DecodePlayerRecord({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    ASSERT_TRUE(decoded.record) << "the record does not load: " << decoded.rejection;
    const int step = static_cast<int>(decoded.record->tutorialStep);
    EXPECT_GE(step, lastStep) << "the tutorial went back from " << EnumName(static_cast<TutorStep>(lastStep)) << " to "
                              << EnumName(decoded.record->tutorialStep);
    lastStep = std::max(lastStep, step);
    trace += fmt::format("  kill {:2}: {} {}{} after {} ms, step {}\n", i + 1, Name(kill.moment), kill.amount,
                         kill.moment == KillMoment::AfterSave && !metWrite ? " (no write came)" : "",
                         std::chrono::duration_cast<milliseconds>(killedAt - started).count(),
                         EnumName(decoded.record->tutorialStep));

    ProgramRun dump = RunProgram("--dump-save --data-dir " + data.string());
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_EQ(dump.output.find("cannot be read"), std::string::npos) << dump.output;
    EXPECT_EQ(dump.output.find("cannot load it"), std::string::npos) << dump.output;
  }
  close(watch);

  // The folder still plays: a start after the last kill is not refused for the dead run's lock.
  ProgramRun after =
      RunProgram("--headless --frames 30 --time-url http://127.0.0.1:1/ --data-dir " + data.string());
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_EQ(after.output.find("in use"), std::string::npos) << after.output;

  // The kills landed where they were meant to: saves went through between them, some kills hit
  // the journal being written, and dead runs left their lock file behind.
  EXPECT_GE(lastStep, static_cast<int>(TutorStep::openSecondCampFire)) << "the bot made too little progress\n" << trace;
  EXPECT_GE(killedAfterSave, 3) << "too few kills met a save\n" << trace;
  EXPECT_GE(lockLeftBehind, 10) << trace;
}

}  // namespace
