// PreferenceStore (MemoryPreferenceStore, SqlitePreferenceStore) and PlayerPrefs: both backends
// behave alike; the SQLite file keeps values across opens, reads rows it did not write as found,
// refuses stores it cannot read with a clear error, never waits for another program's lock, and
// read-only changes nothing on disk, and a private copy reads as the game opens the store and
// leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sqlite3.h>

#include "support/TempFolder.h"
#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceStoreContract.h"

namespace {

namespace fs = std::filesystem;

// A second connection to the same file, as another program would hold one.
class OtherProgram {
 public:
  // sqlite3_open creates the file if it is missing, which the test of unreadable stores uses to
  // build its files.
  explicit OtherProgram(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  // Closing also gives up the locks of this connection, so its scope decides how long the other
  // program is in the way.
  ~OtherProgram() { sqlite3_close(db_); }
  // Runs several statements separated by semicolons. The error text is allocated by SQLite and has
  // to go back through sqlite3_free, which accepts null when there was no error.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    sqlite3_free(error);
  }
  // Gives the first column of the first row as text, or an empty string if there is no row or the
  // value is NULL.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
    std::string out;
    // The null check matters because SQLite returns a null pointer for NULL, and a std::string
    // cannot be built from one.
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // Has to come after the copy, as the text belongs to the statement. A statement left open
    // would also keep sqlite3_close from closing the connection.
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // A sorted map, so two snapshots compare equal whatever order the folder lists its files in.
  // File names count too: a journal file left behind makes them differ.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(PreferenceStore, MemoryBackend) { prefs_test::ExerciseStore(std::make_unique<MemoryPreferenceStore>()); }

TEST(PreferenceStore, SqliteBackend) {
  TempFolder folder;
  // The store is handed over and closed inside ExerciseStore, before the folder goes out of scope.
  prefs_test::ExerciseStore(std::make_unique<SqlitePreferenceStore>(folder.root() / "prefs.sqlite3"));
}

TEST(PreferenceStore, SqliteKeepsValuesAcrossOpensInTheDocumentedTable) {
  TempFolder folder;
  auto file = folder.root() / "keep.sqlite3";
  {
    // The inner scope closes this store, so the values below have to come from the file and not
    // from memory.
    SqlitePreferenceStore store(file);
    store.Set("saveKey", std::string("abc="));
    store.Set("game.sound.state", int32_t{1});
    store.Set("ratio", 0.25f);
  }
  SqlitePreferenceStore again(file);
  // std::get throws if the value has another type, so these lines check that the type came back as
  // well as the value. 0.25 is exact in binary and can be compared with ==.
  EXPECT_EQ(std::get<std::string>(*again.Get("saveKey")), "abc=");
  EXPECT_EQ(std::get<int32_t>(*again.Get("game.sound.state")), 1);
  EXPECT_EQ(std::get<float>(*again.Get("ratio")), 0.25f);

  OtherProgram raw(file);
  EXPECT_EQ(raw.Text("SELECT type FROM prefs WHERE key = 'game.sound.state'"), "int");
  // Write-ahead logging is recorded in the file itself, so another connection sees it without
  // setting it.
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  // SQLite keeps the text of the statement that made the table, so this comparison also fails if
  // only its spelling or spacing changes.
  EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
}

// A row whose value does not fit its declared type is reported as a ForeignPreference holding that
// type and a description, instead of being converted or dropped.
TEST(PreferenceStore, RowsTheGameDidNotWriteReadAsFoundAndRenameKeepsThemUnchanged) {
  TempFolder folder;
  auto file = folder.root() / "foreign.sqlite3";
  { SqlitePreferenceStore create(file); }
  OtherProgram other(file);
  // The value column has no declared type, so SQLite stores what is given without converting it:
  // 42 stays an integer even in a row marked 'string'.
  other.Exec(
      "INSERT INTO prefs VALUES ('blob', 'string', X'00FF10'), ('number', 'string', 42), "
      "('wide', 'int', 4294967296), ('half', 'int', 1.5), ('colour', 'colour', 'red'), "
      "('huge', 'float', 1e300), ('whole', 'float', 3), ('bytes', 'string', CAST(X'C328FF' AS TEXT))");
  SqlitePreferenceStore store(file);
  // 4294967296 is 2^32, beyond int32_t, and 1e300 is beyond float, so neither is cut down to fit.
  // The integer 3 can be held exactly by a float and reads as 3.0f. In the last row 0x28 cannot
  // follow 0xC3 in UTF-8.
  const std::pair<const char*, PreferenceValue> expected[] = {
      {"blob", ForeignPreference{"string", "a blob of 3 bytes"}},
      {"number", ForeignPreference{"string", "the integer 42"}},
      {"wide", ForeignPreference{"int", "the integer 4294967296"}},
      {"half", ForeignPreference{"int", "the number 1.5"}},
      {"colour", ForeignPreference{"colour", "a text of 3 bytes"}},
      {"huge", ForeignPreference{"float", "the number 1e+300"}},
      {"whole", 3.0f},
      {"bytes", std::string("\xC3\x28\xFF")},  // not UTF-8, yet the bytes as stored
  };
  for (const auto& [key, value] : expected) {
    SCOPED_TRACE(key);
    auto found = store.Get(key);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, value);
  }
  // Listing returns the foreign rows too, so none of them vanishes from view.
  EXPECT_EQ(store.All().size(), std::size(expected));

  // Renaming must work on the row itself. Going through Get and Set would fail, since a foreign
  // value holds only a description and not the three bytes.
  ASSERT_TRUE(store.Rename("blob", "blob.aside").ok());
  // Read through the other connection, which sees the stored type and bytes and not the store's
  // description of them.
  EXPECT_EQ(other.Text("SELECT typeof(value) || ' ' || hex(value) || ' ' || type FROM prefs WHERE key = 'blob.aside'"),
            "blob 00FF10 string");
  EXPECT_FALSE(store.Set("copy", *store.Get("number")).ok()) << "a foreign value is never written back";
}

// Each file is opened both ways, and both have to throw an error that names the file and the
// reason, leaving the folder byte for byte as it was.
TEST(PreferenceStore, AStoreTheGameCannotReadIsAClearErrorAndIsLeftAsItWas) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::string sql;  // builds the file; empty: not an SQLite file at all
    // A part of the expected message, enough to tell the cases apart.
    const char* says;
  };
  // The tables come close to the real one: one lacks NOT NULL, one has a column more, one has
  // another key. The view has the right column names but is not a table. Columns without a type
  // are shown as "(no type)".
  const Case cases[] = {
      {"not a database", "", "file is not a database"},
      {"nullable columns", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value)",
       "its table is prefs(key TEXT PRIMARY KEY, type TEXT, value (no type)), expected prefs(key TEXT PRIMARY KEY, "
       "type TEXT NOT NULL, value NOT NULL)"},
      {"another column", "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL, extra NOT NULL)",
       "extra (no type) NOT NULL"},
      {"another key", "CREATE TABLE prefs(id INTEGER PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)",
       "its table is prefs(id INTEGER PRIMARY KEY"},
      {"a view", "CREATE TABLE t(x); CREATE VIEW prefs AS SELECT x AS key, x AS type, x AS value FROM t",
       "'prefs' is a view"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file of its own for each case, so that none opens what an earlier case left.
    fs::path file = folder.root() / ("case" + std::to_string(++n) + ".sqlite3");
    if (c.sql.empty()) {
      std::ofstream(file) << "plain text, and enough of it to be taken for a header................";
    } else {
      // The temporary closes its connection at the end of this statement, before the snapshot is
      // taken.
      OtherProgram(file).Exec(c.sql);
    }
    // Covers the whole folder, so journal files created beside the store would show. So would a
    // switch to write-ahead logging, which changes the file's header.
    auto before = Snapshot(folder.root());
    for (StoreAccess access : {StoreAccess::ReadWrite, StoreAccess::ReadOnly}) {
      try {
        SqlitePreferenceStore store(file, access);
        // Reached only if the constructor did not throw; it records a failure and lets the
        // remaining cases run.
        ADD_FAILURE() << "the store opened";
      } catch (const PreferenceStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      }
    }
    EXPECT_EQ(Snapshot(folder.root()), before) << "nothing was written to a store the game cannot use";
  }
}

// The header and the table's definition stay intact and only a page further in is ruined, so the
// constructor has to look beyond the start of the file to notice.
TEST(PreferenceStore, ADamagedPageIsAClearErrorWhenTheStoreOpens) {
  TempFolder folder;
  auto file = folder.root() / "damaged.sqlite3";
  {
    SqlitePreferenceStore store(file);
    // 200 values of 500 bytes make 100,000 bytes, more than the 16 * 4096 = 65,536 demanded below.
    for (int i = 0; i < 200; ++i) store.Set("key" + std::to_string(i), std::string(500, 'a' + i % 26));
  }
  // The store is closed by now, so its pages have moved from the write-ahead log into the main
  // file, the one damaged next.
  ASSERT_GT(fs::file_size(file), 16u * 4096u) << "enough pages to damage one in the middle";
  {
    // Opened for reading as well as writing, because writing alone would empty the file first.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Skips four pages of 4096 bytes, SQLite's default size, so the fifth page is overwritten as a
    // whole.
    f.seekp(4 * 4096);
    f << std::string(4096, '\x55');
  }
  for (StoreAccess access : {StoreAccess::ReadWrite, StoreAccess::ReadOnly}) {
    try {
      SqlitePreferenceStore store(file, access);
      ADD_FAILURE() << "the damaged store opened";
    } catch (const PreferenceStoreError& e) {
      EXPECT_NE(std::string(e.what()).find("damaged.sqlite3: the preference store is damaged"), std::string::npos)
          << e.what();
    }
  }
}

// SQLite creates a missing file but not a missing folder, so this open fails in SQLite itself,
// before there is a table to look at.
TEST(PreferenceStore, AnUnopenableFileIsAClearError) {
  try {
    SqlitePreferenceStore store("/nonexistent-dir/prefs.sqlite3");
    FAIL() << "opening should fail";
  } catch (const PreferenceStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/prefs.sqlite3: cannot open"), std::string::npos) << e.what();
  }
}

TEST(PreferenceStore, ReadOnlyChangesNothingOnDiskAndRefusesWrites) {
  TempFolder folder;
  auto file = folder.root() / "prefs.sqlite3";
  { SqlitePreferenceStore(file).Set("saveKey", std::string("abc=")); }
  // Taken after the writer has closed. With a writer still open, its journal files would be part
  // of the picture.
  auto before = Snapshot(folder.root());
  ASSERT_EQ(before.size(), 1u) << "closing the writer checkpoints and removes its journal files";
  {
    SqlitePreferenceStore store(file, StoreAccess::ReadOnly);
    EXPECT_EQ(std::get<std::string>(*store.Get("saveKey")), "abc=");
    EXPECT_EQ(store.All().size(), 1u);
    // The four ways of writing are refused through the result, not by an exception, so a caller
    // has to look at `error`.
    for (StoreResult r :
         {store.Set("x", int32_t{1}), store.Delete("saveKey"), store.DeleteAll(), store.Rename("saveKey", "y")})
      EXPECT_NE(r.error.find("opened read-only"), std::string::npos) << r.error;
  }
  // Compared once the reader is closed, so it speaks of what remains on disk afterwards.
  EXPECT_EQ(Snapshot(folder.root()), before);

  fs::path missing = folder.root() / "new.sqlite3";
  // An ordinary open creates the store, but a read-only one has to throw for a missing file.
  EXPECT_THROW(SqlitePreferenceStore(missing, StoreAccess::ReadOnly), PreferenceStoreError);
  EXPECT_FALSE(fs::exists(missing)) << "read-only creates nothing";
}

TEST(PreferenceStore, ACopyReadsTheStoreAsTheGameOpensItAndLeavesNothingBehind) {
  TempFolder folder;
  auto file = folder.root() / "store" / "prefs.sqlite3";
  fs::create_directories(file.parent_path());
  // Stays open to the end of the test, so the value is still in the write-ahead log. A copy of the
  // main file alone would miss it.
  SqlitePreferenceStore writer(file);
  writer.Set("saveKey", std::string("stored"));
  auto before = Snapshot(file.parent_path());
  // The copies go to a temporary folder of this test's own, where nothing else makes any.
  const fs::path temporary = folder / "temporary";
  fs::create_directories(temporary);
  const char* previous = std::getenv("TMPDIR");
  // Copied before setenv runs, since the pointer from getenv may no longer be valid after it.
  // `previous` itself serves below only to tell whether the variable was set.
  const std::string restore = previous ? previous : "";
  // Has to be set before the store makes its copy. The count of 1 below proves that the copy
  // really goes here; without it, the later counts of 0 would prove nothing.
  setenv("TMPDIR", temporary.c_str(), 1);
  auto copies = [&] { return std::distance(fs::directory_iterator(temporary), fs::directory_iterator()); };
  {
    SqlitePreferenceStore copy(file, StoreAccess::Copy);
    EXPECT_EQ(copies(), 1) << "the copy is where it was looked for";
    EXPECT_EQ(std::get<std::string>(*copy.Get("saveKey")), "stored") << "read through the write-ahead log";
    EXPECT_NE(copy.Set("x", int32_t{1}).error.find("opened read-only"), std::string::npos)
        << "a write to a copy would be lost";
  }
  // The writer is still open, so this compares its journal files as well as the main file.
  EXPECT_EQ(Snapshot(file.parent_path()), before);
  EXPECT_EQ(copies(), 0) << "the copy is removed with the store";
  EXPECT_THROW(SqlitePreferenceStore(folder.root() / "missing.sqlite3", StoreAccess::Copy), PreferenceStoreError);
  EXPECT_EQ(copies(), 0) << "also when the store cannot be read";
  // An unset variable is removed again and not left empty, so later tests in the same process find
  // the environment as it was.
  if (previous) setenv("TMPDIR", restore.c_str(), 1);
  else unsetenv("TMPDIR");
}

TEST(PreferenceStore, ReadOnlyBesideARunningWriterSeesWhatItLastWrote) {
  TempFolder folder;
  auto file = folder.root() / "prefs.sqlite3";
  SqlitePreferenceStore writer(file);
  writer.Set("saveKey", std::string("first"));
  // Opened while the writer holds the file, so the first value has not yet been moved into the
  // main file by a close.
  SqlitePreferenceStore reader(file, StoreAccess::ReadOnly);
  EXPECT_EQ(std::get<std::string>(*reader.Get("saveKey")), "first") << "read from the writer's journal";
  writer.Set("saveKey", std::string("second"));
  // The same reader sees the new value without being opened again, so it neither caches values nor
  // stays in an old read transaction.
  EXPECT_EQ(std::get<std::string>(*reader.Get("saveKey")), "second");
  EXPECT_TRUE(writer.Set("saveKey", std::string("third")).ok()) << "a reader does not hold the writer up";
}

TEST(PreferenceStore, AWriteAnotherProgramLocksOutFailsAtOnceWithTheReason) {
  TempFolder folder;
  auto file = folder.root() / "prefs.sqlite3";
  SqlitePreferenceStore store(file);
  store.Set("saveKey", std::string("before"));
  {
    OtherProgram other(file);
    // Takes the write lock at once, before anything is written, and keeps it until the COMMIT
    // below.
    other.Exec("BEGIN IMMEDIATE");
    // The refusal comes back as a result and does not throw. The old value stays readable because
    // in write-ahead mode a writer does not block readers.
    StoreResult r = store.Set("saveKey", std::string("during"));
    EXPECT_NE(r.error.find("prefs.sqlite3: database is locked"), std::string::npos) << r.error;
    EXPECT_EQ(std::get<std::string>(*store.Get("saveKey")), "before") << "reads go on";
    other.Exec("COMMIT");
  }
  // The failed write leaves the store usable: the same connection writes again once the lock is
  // gone, without being reopened.
  EXPECT_TRUE(store.Set("saveKey", std::string("after")).ok()) << "the next write goes through";
}

TEST(PreferenceStore, AStoreAnotherProgramHoldsExclusivelyIsAClearErrorWhenItOpens) {
  TempFolder folder;
  auto file = folder.root() / "prefs.sqlite3";
  { SqlitePreferenceStore(file).Set("volume", int32_t{5}); }
  // Must live until the store has been tried, because closing this connection would release the
  // exclusive lock.
  OtherProgram other(file);
  // An exclusive lock kept after a write shuts every other connection out, readers included.
  other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 6; COMMIT");
  // Unlike the write lock in the previous test, this one blocks reading too, so the constructor
  // has to throw instead of returning a store that fails later.
  try {
    SqlitePreferenceStore store(file);
    ADD_FAILURE() << "the store opened";
  } catch (const PreferenceStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("prefs.sqlite3: cannot read the preference store: database is locked"),
              std::string::npos)
        << e.what();
  }
}

// A store whose reads fail, as a disk that fails under a running game would.
class FailingReads final : public PreferenceStore {
 public:
  // Reads throw while writes return a default result, so what the test sees comes from failed
  // reads alone.
  std::optional<PreferenceValue> Get(const std::string& key) const override { throw Error(key); }
  StoreResult Set(const std::string&, const PreferenceValue&) override { return {}; }
  StoreResult Delete(const std::string&) override { return {}; }
  StoreResult DeleteAll() override { return {}; }
  StoreResult Rename(const std::string&, const std::string&) override { return {}; }
  std::vector<std::pair<std::string, PreferenceValue>> All() const override { throw Error("everything"); }

 private:
  // Builds the error without throwing it, so both callers can use a plain throw. The key goes into
  // the message, which lets the test tell which read was logged.
  static PreferenceStoreError Error(const std::string& key) {
    return PreferenceStoreError("prefs.sqlite3: cannot read preference '" + key + "': disk I/O error");
  }
};

TEST(PlayerPrefs, TypedGettersLogAStoreThatCannotBeReadAndGiveTheDefault) {
  Engine engine;
  auto& prefs = engine.System<PlayerPrefs>();
  // Replaces the engine's store, so the getters below go through PlayerPrefs to the failing reads.
  prefs.UseStore(std::make_unique<FailingReads>());
  LogCapture log;
  // The exception stops inside the getter: the caller gets the default it passed, as for a key
  // that is not there. HasKey likewise answers false.
  EXPECT_EQ(prefs.GetInt("volume", -1), -1);
  EXPECT_EQ(prefs.GetString("name", "default"), "default");
  EXPECT_FALSE(prefs.HasKey("volume"));
  // The logged line joins the store's own message with the consequence for the caller, and it is
  // an error, not a warning.
  EXPECT_TRUE(
      log.Contains("cannot read preference 'volume': disk I/O error; 'volume' reads as its default", LogLevel::Error));
  // Code that must tell an unreadable value from an absent one has to ask the store directly,
  // where the exception passes through.
  EXPECT_THROW(prefs.store().Get("saveKey"), PreferenceStoreError) << "the raw read never passes for \"absent\"";
}

}  // namespace
