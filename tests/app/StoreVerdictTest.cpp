// The game and --dump-save over the same store: for every kind of store, the two come to the same
// verdict (both read it, or both refuse it in the same one line naming what is wrong), the dump
// changes nothing in the data folder, and a refused store is left exactly as it was. Covers the
// store's checks at open (SqlitePreferenceStore), the dump's private copy and InstanceLock.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <sqlite3.h>

#include "support/PrintCase.h"
#include "support/ProgramRun.h"
#include "support/SqlScript.h"
#include "support/TempFolder.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);";
// A key every store of the cases holds, to see which state of the store was read.
constexpr const char* kMarker = "INSERT INTO prefs VALUES ('fixture', 'string', 'kept');";
constexpr const char* kMarkerLine = "fixture = \"kept\" (string)";

std::string Store(const fs::path& data) { return (data / "prefs.sqlite3").string(); }

// The entries of a folder (with `prefix`: those whose name starts so): a plain file by its size,
// bytes and permissions, anything else by its kind alone (reading a FIFO would block the test).
std::map<std::string, std::string> Snapshot(const fs::path& dir, const std::string& prefix = "") {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
    const fs::file_status status = entry.symlink_status();
    std::string& seen = entries[entry.path().filename().string()];
    if (fs::is_symlink(status)) {
      seen = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes(std::istreambuf_iterator<char>(in), {});
      seen = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes)) +
             ", mode " + std::to_string(static_cast<int>(status.permissions()));
    } else {
      seen = "kind " + std::to_string(static_cast<int>(status.type()));
    }
  }
  return entries;
}

// A store with the game's table, the marker and enough rows to span some pages.
void GoodStore(const fs::path& file) {
  RunSql(file, std::string(kGameTable) + kMarker +
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                   "INSERT INTO prefs SELECT 'k' || i, 'int', i FROM n;");
}

// The bytes of page `page` (from 1) of a store, changed by `change`.
void ChangePage(const fs::path& file, int page, const std::function<void(std::string&)>& change) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes(4096, '\0');
  f.seekg(static_cast<std::streamoff>(page - 1) * 4096);
  f.read(bytes.data(), 4096);
  change(bytes);
  f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
  f.write(bytes.data(), 4096);
}

int RootPage(const fs::path& file, const std::string& name) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, ("SELECT rootpage FROM sqlite_schema WHERE name = '" + name + "'").c_str(), -1, &s, nullptr);
  int page = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
  sqlite3_finalize(s);
  sqlite3_close(db);
  return page;
}

struct StoreCase : test_support::NamedCase {
  // Fills the data folder; `scratch` is a folder of the case's own beside it.
  std::function<void(const fs::path& data, const fs::path& scratch)> make;
  const char* refusal;  // part of the one line both give; nullptr: both read the store
  bool marker = true;   // the store read holds the marker
  bool needsPermissions = false;  // only meaningful where permissions hold (not for root)
};

const StoreCase kCases[] = {
    {"a store the game can read", [](const fs::path& d, const fs::path&) { GoodStore(Store(d)); }, nullptr},
    {"an empty file", [](const fs::path& d, const fs::path&) { std::ofstream(Store(d)); }, nullptr, false},
    {"a link to a store elsewhere",
     [](const fs::path& d, const fs::path& s) {
       GoodStore(s / "elsewhere.sqlite3");
       fs::create_symlink(s / "elsewhere.sqlite3", Store(d));
     },
     nullptr},
    {"an interrupted write's hot rollback journal",
     [](const fs::path& d, const fs::path& s) {
       // The write of another program caught half way: its changes partly in the file, the
       // original pages in the journal. Whoever opens the store next must undo it.
       const fs::path original = s / "prefs.sqlite3";
       GoodStore(original);
       const auto size = fs::file_size(original);
       sqlite3* db = nullptr;
       sqlite3_open(original.c_str(), &db);
       sqlite3_exec(db,
                    "PRAGMA cache_size=2; BEGIN; UPDATE prefs SET value = 'half written' WHERE key = 'fixture';"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                    "INSERT INTO prefs SELECT 'spill' || i, 'string', printf('%.900c', 'x') FROM n;",
                    nullptr, nullptr, nullptr);
       fs::copy_file(original, Store(d));
       fs::copy_file(original.string() + "-journal", Store(d) + "-journal");
       sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
       sqlite3_close(db);
       EXPECT_GT(fs::file_size(Store(d)), size) << "the write reached the file before it was interrupted";
     },
     nullptr},
    {"a write-ahead log without its index, as a killed game leaves it",
     [](const fs::path& d, const fs::path& s) {
       const fs::path original = s / "prefs.sqlite3";
       sqlite3* db = nullptr;
       sqlite3_open(original.c_str(), &db);
       sqlite3_exec(db, (std::string("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;") + kGameTable + kMarker).c_str(),
                    nullptr, nullptr, nullptr);
       fs::copy_file(original, Store(d));
       fs::copy_file(original.string() + "-wal", Store(d) + "-wal");
       sqlite3_close(db);
     },
     nullptr},
    {"a write-protected index of the write-ahead log",
     [](const fs::path& d, const fs::path&) {
       RunSql(Store(d), std::string("PRAGMA journal_mode=WAL;") + kGameTable + kMarker);
       std::ofstream(Store(d) + "-shm");
       fs::permissions(Store(d) + "-shm", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     nullptr, true, true},
    {"not a database", [](const fs::path& d, const fs::path&) { std::ofstream(Store(d)) << std::string(200, '#'); },
     "file is not a database"},
    {"a damaged page",
     [](const fs::path& d, const fs::path&) {
       GoodStore(Store(d));
       RunSql(Store(d), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                        "INSERT INTO prefs SELECT 'big' || i, 'string', printf('%.500c', 'x') FROM n");
       ChangePage(Store(d), 5, [](std::string& page) { page.assign(4096, '\x55'); });
     },
     "the preference store is damaged"},
    {"a damaged key index",
     [](const fs::path& d, const fs::path&) {
       // The index no longer finds the key: a game trusting it would start a first run and
       // store a second row under the same key.
       GoodStore(Store(d));
       ChangePage(Store(d), RootPage(Store(d), "sqlite_autoindex_prefs_1"), [](std::string& page) {
         const size_t at = page.find("fixture");
         ASSERT_NE(at, std::string::npos);
         page[at + 6] = 'f';
       });
     },
     "the preference store is damaged (row"},
    {"a trigger that deletes what is saved",
     [](const fs::path& d, const fs::path&) {
       GoodStore(Store(d));
       RunSql(Store(d), "CREATE TRIGGER forget AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
     },
     "it also holds the trigger \"forget\" on prefs"},
    {"another index",
     [](const fs::path& d, const fs::path&) {
       GoodStore(Store(d));
       RunSql(Store(d), "CREATE UNIQUE INDEX one_value ON prefs(value)");
     },
     "it also holds the index \"one_value\" on prefs"},
    {"a view beside the table",
     [](const fs::path& d, const fs::path&) {
       GoodStore(Store(d));
       RunSql(Store(d), "CREATE VIEW everything AS SELECT * FROM prefs");
     },
     "it also holds the view \"everything\""},
    {"keys compared without case",
     [](const fs::path& d, const fs::path&) {
       RunSql(Store(d), std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE NOCASE, type TEXT NOT NULL, "
                                    "value NOT NULL);") + kMarker);
     },
     "its table is declared as CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE NOCASE"},
    {"a store in UTF-16",
     [](const fs::path& d, const fs::path&) {
       RunSql(Store(d), std::string("PRAGMA encoding='UTF-16le';") + kGameTable + kMarker);
     },
     "its text is UTF-16le, the game's store holds UTF-8"},
    {"a link in a loop",
     [](const fs::path& d, const fs::path&) { fs::create_symlink(Store(d), Store(d)); },
     "prefs.sqlite3: is a symbolic link that leads round in a loop"},
    {"a link to nothing",
     [](const fs::path& d, const fs::path& s) { fs::create_symlink(s / "gone.sqlite3", Store(d)); },
     "prefs.sqlite3: is a symbolic link to a file that does not exist"},
    {"a link to /dev/null",
     [](const fs::path& d, const fs::path&) { fs::create_symlink("/dev/null", Store(d)); },
     "prefs.sqlite3: is a symbolic link to a character device, not a plain file"},
    {"a FIFO", [](const fs::path& d, const fs::path&) { ASSERT_EQ(mkfifo(Store(d).c_str(), 0644), 0); },
     "prefs.sqlite3: is a FIFO (named pipe), not a plain file"},
    {"a folder", [](const fs::path& d, const fs::path&) { fs::create_directory(Store(d)); },
     "prefs.sqlite3: is a folder, not a plain file"},
    {"a FIFO where the log's index belongs",
     [](const fs::path& d, const fs::path&) {
       RunSql(Store(d), std::string("PRAGMA journal_mode=WAL;") + kGameTable + kMarker);
       ASSERT_EQ(mkfifo((Store(d) + "-shm").c_str(), 0644), 0);
     },
     "prefs.sqlite3-shm is a FIFO (named pipe), not a plain file"},
    {"a link where the write-ahead log belongs",
     [](const fs::path& d, const fs::path& s) {
       GoodStore(Store(d));
       GoodStore(s / "other.sqlite3");
       fs::create_symlink(s / "other.sqlite3", Store(d) + "-wal");
     },
     "prefs.sqlite3-wal is a symbolic link"},
};

class StoreVerdict : public ::testing::TestWithParam<StoreCase> {
 protected:
  TempFolder folder;
};

TEST_P(StoreVerdict, TheGameAndTheDumpAgreeAndTheDumpChangesNothing) {
  const StoreCase& c = GetParam();
  if (c.needsPermissions && geteuid() == 0) GTEST_SKIP() << "permissions do not hold root back";
  const fs::path data = folder / "data", scratch = folder / "scratch";
  fs::create_directories(data);
  fs::create_directories(scratch);
  c.make(data, scratch);
  if (::testing::Test::HasFatalFailure()) return;
  const auto before = Snapshot(data);
  const auto storeBefore = Snapshot(data, "prefs.sqlite3");

  // NOTE: `timeout` turns a run that blocks (on a FIFO, say) into a failure instead of a hang.
  const std::string at = " --data-dir " + data.string();
  ProgramRun dump = RunProgram("--dump-save" + at, "timeout 20");
  EXPECT_EQ(Snapshot(data), before) << "the dump changed the data folder: " << dump.output;
  ProgramRun game = RunProgram("--headless --frames 5" + at, "timeout 20");

  if (c.refusal) {
    EXPECT_EQ(dump.exitCode, 2) << dump.output;
    EXPECT_EQ(game.exitCode, 2) << game.output;
    EXPECT_EQ(std::count(game.output.begin(), game.output.end(), '\n'), 1) << game.output;
    EXPECT_NE(game.output.find(c.refusal), std::string::npos) << game.output;
    EXPECT_EQ(dump.output, game.output) << "the same one line";
    EXPECT_EQ(Snapshot(data, "prefs.sqlite3"), storeBefore) << "a refused store is left as it was";
    return;
  }
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_EQ(game.exitCode, 0) << game.output;
  EXPECT_EQ(dump.output.find(kMarkerLine) != std::string::npos, c.marker) << dump.output;
  ProgramRun after = RunProgram("--dump-save" + at, "timeout 20");
  EXPECT_EQ(after.exitCode, 0) << after.output;
  EXPECT_EQ(after.output.find(kMarkerLine) != std::string::npos, c.marker) << "the game read what the dump showed: "
                                                                          << after.output;
  EXPECT_EQ(after.output.find("spill"), std::string::npos) << "the interrupted write stays undone";
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreVerdict, ::testing::ValuesIn(kCases), test_support::CaseName());

}  // namespace
}  // namespace app_test
