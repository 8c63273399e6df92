// The SQLite backend of the preference store: one file, checked when it opens, read and written
// with prepared statements. A file another program wrote is outside data: any row reads as a
// value or a ForeignPreference, and a store it cannot read is a PreferenceStoreError.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/PlainFile.h"
#include "engine/PrintableText.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqliteFailure.h"

namespace {

// Opening may wait for another program's short write (before any frame runs); afterwards no
// statement waits at all.
constexpr int kOpenBusyTimeoutMs = 500;

constexpr const char* kTableShape = "prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";
// What the advice of a store the game leaves alone says a player can do.
constexpr const char* kLeftAlone =
    "the game has not changed it: put back a copy of it, or move it away to start a new game";

// A declaration as words to compare: lower case, no quotes around names, one blank between words
// and none around brackets and commas ("CREATE TABLE \"prefs\" ( key TEXT" reads as the game's).
std::string Declaration(const std::string& sql) {
  std::string out;
  bool blank = false;
  for (unsigned char c : sql) {
    if (c == '"' || c == '`' || c == '[' || c == ']') continue;
    if (std::isspace(c)) {
      blank = !out.empty();
      continue;
    }
    const bool punctuation = c == '(' || c == ')' || c == ',';
    if (blank && !punctuation && out.back() != '(' && out.back() != ',') out += ' ';
    blank = false;
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

// The journal files SQLite keeps beside a store: an interrupted write's rollback journal, the
// write-ahead log and its shared index.
constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string ColumnBytes(sqlite3_stmt* s, int column) {
  const void* bytes = sqlite3_column_blob(s, column);  // no text conversion: the bytes as stored
  int size = sqlite3_column_bytes(s, column);
  return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
}

// A file path as an SQLite URI path ("%", "?" and "#" escaped).
std::string UriPath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7F) out += fmt::format("%{:02X}", c);
    else out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

struct SqlitePreferenceStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* rename = nullptr;
  sqlite3_stmt* all = nullptr;
  std::string file;             // the store as messages name it
  std::filesystem::path copy;   // the folder of the private copy a StoreAccess::Copy reads

  ~Impl() {
    for (sqlite3_stmt* s : {get, set, remove, rename, all}) sqlite3_finalize(s);
    sqlite3_close_v2(db);
    std::error_code ignored;
    if (!copy.empty()) std::filesystem::remove_all(copy, ignored);
  }

  [[noreturn]] void Fail(const std::string& what) const { throw PreferenceStoreError(file + ": " + what); }
  std::string Message() const {
    return SqliteFailureWords(sqlite3_extended_errcode(db), sqlite3_system_errno(db), sqlite3_errmsg(db));
  }

  void Exec(const char* sql, const char* what) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = Message();  // the same text as `error`, with what to do
      sqlite3_free(error);
      Fail(fmt::format("{}: {}", what, message));
    }
  }

  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
      Fail("cannot read the preference store: " + Message());
    return s;
  }

  // The rows of a statement with no parameters, each as its columns' text.
  std::vector<std::vector<std::string>> Rows(const char* sql) {
    sqlite3_stmt* s = Prepare(sql);
    std::vector<std::vector<std::string>> rows;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(s); ++c) row.push_back(ColumnBytes(s, c));
    }
    std::string message = Message();
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) Fail("cannot read the preference store: " + message);
    return rows;
  }

  // Checks the file and its journal files, then opens the store as `access` says.
  void Open(const std::filesystem::path& path, StoreAccess access) {
    // NOTE: SQLite would open a FIFO or a device and then block or read nothing; a link to
    // nowhere it would create at its end. Neither is left to it.
    if (std::string why = NotPlainFileReason(path, LinkUse::Follow); !why.empty())
      Fail(why + "; the game keeps its store only in a plain file: move what is there away");
    // SQLite keeps the journals beside the file a link leads to.
    std::error_code ec;
    std::filesystem::path store = AnythingAt(path) ? std::filesystem::canonical(path, ec) : path;
    if (ec) store = path;
    CheckJournalFiles(store, /*repair=*/access == StoreAccess::ReadWrite);
    if (access == StoreAccess::Copy) {
      OpenSqlite(CopyOf(store), StoreAccess::ReadWrite);
      for (sqlite3_stmt** write : {&set, &remove, &rename}) {  // what is written to a copy would be lost
        sqlite3_finalize(*write);
        *write = nullptr;
      }
    } else {
      OpenSqlite(path.string(), access);
    }
  }

  // A journal file that is not a plain file, or that a run on a write-protected store left
  // write-protected (SQLite gives it the store's permissions), would make every save fail.
  // `repair`: one of this user's own is given the store's permissions again; otherwise the
  // file is named, with what to do.
  void CheckJournalFiles(const std::filesystem::path& store, bool repair) {
    struct stat storeStat {};
    const bool storeWritable = ::stat(store.c_str(), &storeStat) == 0 && ::access(store.c_str(), W_OK) == 0;
    for (const char* suffix : kJournalSuffixes) {
      const std::string journal = store.string() + suffix;
      const bool kept = std::string(suffix) != "-shm";  // the index is rebuilt from the log; the others hold data
      const char* remedy = kept ? "give it back its permissions, or move the store and it away together"
                                : "delete it (it holds nothing that is kept)";
      if (std::string why = NotPlainFileReason(journal, LinkUse::Refuse); !why.empty())
        throw PreferenceStoreError(journal + " " + why + "; SQLite keeps the store's journal there: " +
                                   (kept ? "move it away" : "delete it"));
      struct stat journalStat {};
      if (!storeWritable || ::lstat(journal.c_str(), &journalStat) != 0 || ::access(journal.c_str(), W_OK) == 0)
        continue;
      const bool own = journalStat.st_uid == ::geteuid();
      if (own && !repair) continue;  // the game gives it back its permissions when it starts
      if (own && ::chmod(journal.c_str(), storeStat.st_mode & 07777) == 0 && ::access(journal.c_str(), W_OK) == 0) {
        Log::Info("{}: was write-protected, as a run on a write-protected store leaves it; given the store's "
                  "permissions again",
                  journal);
        continue;
      }
      throw PreferenceStoreError(journal + " cannot be written (" + std::strerror(EACCES) +
                                 ") while the store beside it can, so no save would go through: " + remedy);
    }
  }

  // The store and its journals copied to a folder of this run's own; the path of the copy.
  std::string CopyOf(const std::filesystem::path& store) {
    std::string pattern = (std::filesystem::temp_directory_path() / "frostfire-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) Fail(std::string("cannot make a folder to read a copy in: ") + std::strerror(errno));
    copy = pattern;
    if (!AnythingAt(store)) Fail("does not exist");
    const std::filesystem::path target = copy / "prefs.sqlite3";
    std::error_code ec;
    std::filesystem::copy_file(store, target, ec);
    if (ec) Fail("cannot be read (" + ec.message() + ")");
    for (const char* suffix : {"-journal", "-wal"}) {
      const std::filesystem::path journal = store.string() + suffix;
      if (!AnythingAt(journal)) continue;
      std::filesystem::copy_file(journal, target.string() + suffix, ec);
      if (ec) throw PreferenceStoreError(journal.string() + ": cannot be read (" + ec.message() + ")");
    }
    return target.string();
  }

  void OpenSqlite(const std::string& path, StoreAccess access) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = path;
    if (access == StoreAccess::ReadOnly) {
      flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      // NOTE: a read-only connection to a WAL file with no running writer would leave new -wal
      // and -shm files behind; with no -wal file there is no writer, and the file is read as
      // immutable. Beside a running game, the game's -wal and -shm files are used as they are.
      std::error_code ec;
      bool writerPresent = std::filesystem::exists(path + "-wal", ec);
      name = "file:" + UriPath(path) + (writerPresent ? "?mode=ro" : "?mode=ro&immutable=1");
    }
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK)
      Fail("cannot open the preference store: " + (db ? Message() : std::string("out of memory")));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // Everything is read and checked before anything is written: a file the game cannot use
    // is left exactly as it was.
    CheckEncoding();
    CheckPages();
    bool table = CheckSchema();
    if (access == StoreAccess::ReadWrite) {
      // A write-protected file still opens (its progress loads; each save then says it failed).
      bool wal = Lower(Rows("PRAGMA journal_mode").at(0).at(0)) == "wal";
      if (!wal && !sqlite3_db_readonly(db, "main")) Exec("PRAGMA journal_mode=WAL", "cannot use a WAL journal");
      Exec("PRAGMA synchronous=NORMAL", "cannot set the sync mode");
      if (!table) Exec((std::string("CREATE TABLE ") + kTableShape).c_str(), "cannot create the preference table");
      table = true;
    }
    sqlite3_busy_timeout(db, 0);
    if (!table) return;
    get = Prepare("SELECT type, value FROM prefs WHERE key = ?1");
    all = Prepare("SELECT key, type, value FROM prefs ORDER BY key");
    if (access == StoreAccess::ReadWrite) {
      set = Prepare(
          "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
          "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
      remove = Prepare("DELETE FROM prefs WHERE key = ?1");
      rename = Prepare("UPDATE prefs SET key = ?2 WHERE key = ?1");
    }
  }

  // The game reads and writes text as UTF-8 bytes; a store that keeps it otherwise is another
  // program's.
  void CheckEncoding() {
    sqlite3_stmt* s = Prepare("PRAGMA encoding");
    std::string encoding;
    const int rc = sqlite3_step(s);
    // NOTE: as UTF-8 text: the bytes as stored would be the store's own encoding.
    if (rc == SQLITE_ROW && sqlite3_column_text(s, 0)) encoding = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string message = Message();
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) Fail("cannot read the preference store: " + message);
    if (encoding != "UTF-8")
      Fail(fmt::format("is not a preference store the game can read: its text is {}, the game's store holds "
                       "UTF-8; move it away to start a new game",
                       PrintableExcerpt(encoding)));
  }

  // The schema must be exactly the game's: its table and the table's key index. A table that
  // allows what the game never writes (NULL types or values, other columns, another collation)
  // would let rows in that no reader expects; a trigger or another index could change or refuse
  // what a save writes. False when there is nothing yet (a new, empty store).
  bool CheckSchema() {
    const bool table = CheckTable();
    for (const auto& entry : Rows("SELECT type, name, tbl_name FROM sqlite_schema ORDER BY rowid")) {
      const std::string& type = entry[0];
      const std::string& name = entry[1];
      if (type == "table" && name == "prefs") continue;
      if (type == "index" && name == "sqlite_autoindex_prefs_1" && entry[2] == "prefs") continue;
      if (type == "table" && name.rfind("sqlite_stat", 0) == 0) continue;  // the query planner's statistics
      Fail(fmt::format("is not a preference store the game can read: it also holds the {} \"{}\"{}, which the "
                       "game's store does not have; another program changed it: {}",
                       PrintableExcerpt(type), PrintableExcerpt(name),
                       entry[2] != name ? " on " + PrintableExcerpt(entry[2]) : std::string(), kLeftAlone));
    }
    return table;
  }

  // False when there is no table yet.
  bool CheckTable() {
    auto kinds = Rows("SELECT type, sql FROM sqlite_schema WHERE name = 'prefs'");
    if (kinds.empty()) return false;
    if (kinds[0][0] != "table")
      Fail(fmt::format("is not a preference store: 'prefs' is a {}, expected the table {}", kinds[0][0], kTableShape));
    struct Column {
      const char* name;
      const char* type;
      const char* notNull;
      const char* primaryKey;
    };
    const Column expected[] = {{"key", "text", "0", "1"}, {"type", "text", "1", "0"}, {"value", "", "1", "0"}};
    auto columns = Rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid");
    bool same = columns.size() == std::size(expected);
    std::string found;
    for (size_t i = 0; i < columns.size(); ++i) {
      const auto& c = columns[i];
      found += fmt::format("{}{} {}{}{}", i ? ", " : "", c[0], c[1].empty() ? "(no type)" : c[1],
                           c[2] == "1" ? " NOT NULL" : "", c[3] != "0" ? " PRIMARY KEY" : "");
      if (same)
        same = Lower(c[0]) == expected[i].name && Lower(c[1]) == expected[i].type && c[2] == expected[i].notNull &&
               c[3] == expected[i].primaryKey;
    }
    if (!same)
      Fail(fmt::format("is not a preference store the game can read: its table is prefs({}), expected {}", found,
                       kTableShape));
    // The same columns may still be declared with more (a collation, a check, WITHOUT ROWID).
    if (Declaration(kinds[0][1]) != Declaration(std::string("CREATE TABLE ") + kTableShape))
      Fail(fmt::format("is not a preference store the game can read: its table is declared as {}, expected {}",
                       PrintableExcerpt(kinds[0][1], 160), kTableShape));
    return true;
  }

  // Everything SQLite can check without knowing the game: every page, every record, every
  // index against its table (a damaged key index would hide the record and let a second row in
  // under its key), and the table's NOT NULL columns. A fault otherwise surfaces later, in the
  // middle of a read, or never.
  void CheckPages() {
    sqlite3_stmt* s = Prepare("PRAGMA integrity_check");
    std::vector<std::string> problems;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s, 0);
      problems.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    std::string message = Message();
    sqlite3_finalize(s);
    if ((rc & 0xFF) == SQLITE_CORRUPT) Fail(fmt::format("the preference store is damaged; {}", kLeftAlone));
    if (rc != SQLITE_DONE) Fail("cannot read the preference store: " + message);
    if (problems.size() == 1 && problems[0] == "ok") return;
    Fail(fmt::format("the preference store is damaged ({}{}); {}",
                     problems.empty() ? "the check gave no answer" : PrintableExcerpt(problems[0], 100),
                     problems.size() > 1 ? fmt::format(", and {} more problem{}", problems.size() - 1, problems.size() > 2 ? "s" : "")
                                         : "",
                     kLeftAlone));
  }

  // The value of a row as the game wrote it, or as found when the game did not write it.
  static PreferenceValue Read(sqlite3_stmt* s, int typeColumn, int valueColumn) {
    std::string type = ColumnBytes(s, typeColumn);
    const int storage = sqlite3_column_type(s, valueColumn);  // before any read converts it
    if (type == "int" && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, valueColumn);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(v);
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      double v = sqlite3_column_double(s, valueColumn);
      if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) return static_cast<float>(v);
    } else if (type == "string" && storage == SQLITE_TEXT) {
      return ColumnBytes(s, valueColumn);
    }
    return ForeignPreference{type, Describe(s, valueColumn, storage)};
  }

  static std::string Describe(sqlite3_stmt* s, int column, int storage) {
    switch (storage) {
      case SQLITE_INTEGER: return fmt::format("the integer {}", sqlite3_column_int64(s, column));
      case SQLITE_FLOAT: return fmt::format("the number {}", sqlite3_column_double(s, column));
      case SQLITE_TEXT: return fmt::format("a text of {} bytes", sqlite3_column_bytes(s, column));
      case SQLITE_BLOB: return fmt::format("a blob of {} bytes", sqlite3_column_bytes(s, column));
      default: return "NULL";
    }
  }

  StoreResult Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    StoreResult result;
    if (rc != SQLITE_DONE) result.error = file + ": " + Message();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
  }

  StoreResult ReadOnly() const { return {file + ": the preference store was opened read-only"}; }
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file, StoreAccess access)
    : impl_(std::make_unique<Impl>()) {
  impl_->file = file.string();
  impl_->Open(file, access);
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::optional<PreferenceValue> SqlitePreferenceStore::Get(const std::string& key) const {
  sqlite3_stmt* s = impl_->get;
  if (!s) return std::nullopt;  // a read-only store without a table holds nothing
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(s);
  std::optional<PreferenceValue> value;
  if (rc == SQLITE_ROW) value = Impl::Read(s, 0, 1);
  std::string message = impl_->Message();
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->Fail(fmt::format("cannot read preference '{}': {}", key, message));
  return value;
}

StoreResult SqlitePreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  sqlite3_stmt* s = impl_->set;
  if (!s) return impl_->ReadOnly();
  if (std::holds_alternative<ForeignPreference>(value)) return {"a value the game does not write cannot be stored"};
  if (auto* f = std::get_if<float>(&value); f && !std::isfinite(*f))
    return {fmt::format("{} is not a number the store can hold", *f)};  // SQLite would store NULL
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(s, 3, *f);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return impl_->Step(s);
}

StoreResult SqlitePreferenceStore::Delete(const std::string& key) {
  sqlite3_stmt* s = impl_->remove;
  if (!s) return impl_->ReadOnly();
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return impl_->Step(s);
}

StoreResult SqlitePreferenceStore::DeleteAll() {
  if (!impl_->set) return impl_->ReadOnly();
  char* error = nullptr;
  StoreResult result;
  if (sqlite3_exec(impl_->db, "DELETE FROM prefs", nullptr, nullptr, &error) != SQLITE_OK)
    result.error = impl_->file + ": " + impl_->Message();
  sqlite3_free(error);
  return result;
}

StoreResult SqlitePreferenceStore::Rename(const std::string& from, const std::string& to) {
  sqlite3_stmt* s = impl_->rename;
  if (!s) return impl_->ReadOnly();
  sqlite3_bind_text(s, 1, from.data(), static_cast<int>(from.size()), SQLITE_STATIC);
  sqlite3_bind_text(s, 2, to.data(), static_cast<int>(to.size()), SQLITE_STATIC);
  StoreResult result = impl_->Step(s);
  if (result.ok() && sqlite3_changes(impl_->db) == 0) result.error = "there is no key '" + from + "'";
  return result;
}

std::vector<std::pair<std::string, PreferenceValue>> SqlitePreferenceStore::All() const {
  std::vector<std::pair<std::string, PreferenceValue>> out;
  sqlite3_stmt* s = impl_->all;
  if (!s) return out;
  int rc;
  size_t keyless = 0;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    // NOTE: a TEXT PRIMARY KEY of an ordinary SQLite table admits NULL; the game never writes one.
    if (sqlite3_column_type(s, 0) == SQLITE_NULL) {
      ++keyless;
      continue;
    }
    out.emplace_back(ColumnBytes(s, 0), Impl::Read(s, 1, 2));
  }
  std::string message = impl_->Message();
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) impl_->Fail("cannot list the preferences: " + message);
  if (keyless > 0) Log::Warning("{}: {} rows without a key are left as they are", impl_->file, keyless);
  return out;
}
