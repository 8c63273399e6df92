// The SQLite backend of the preference store: one file, checked when it opens, read and written
// with prepared statements. A file another program wrote is outside data: any row reads as a
// value or a ForeignPreference, and a store it cannot read is a PreferenceStoreError.
#include <cctype>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// Opening may wait for another program's short write (before any frame runs); afterwards no
// statement waits at all.
constexpr int kOpenBusyTimeoutMs = 500;

constexpr const char* kTableShape = "prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";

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
  std::string file;

  ~Impl() {
    for (sqlite3_stmt* s : {get, set, remove, rename, all}) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }

  [[noreturn]] void Fail(const std::string& what) const { throw PreferenceStoreError(file + ": " + what); }
  std::string Message() const { return sqlite3_errmsg(db); }

  void Exec(const char* sql, const char* what) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : Message();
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

  void Open(StoreAccess access) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::string name = file;
    if (access == StoreAccess::ReadOnly) {
      flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      // NOTE: a read-only connection to a WAL file with no running writer would leave new -wal
      // and -shm files behind; with no -wal file there is no writer, and the file is read as
      // immutable. Beside a running game, the game's -wal and -shm files are used as they are.
      std::error_code ec;
      bool writerPresent = std::filesystem::exists(file + "-wal", ec);
      name = "file:" + UriPath(file) + (writerPresent ? "?mode=ro" : "?mode=ro&immutable=1");
    }
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK)
      Fail("cannot open the preference store: " + (db ? Message() : std::string("out of memory")));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // Everything is read and checked before anything is written: a file the game cannot use
    // is left exactly as it was.
    CheckPages();
    bool table = CheckTable();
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

  // The table must be exactly the game's: one that allows what the game never writes (NULL
  // types or values, other columns) would let rows in that no reader expects.
  // False when there is no table yet (a new, empty store).
  bool CheckTable() {
    auto kinds = Rows("SELECT type FROM sqlite_schema WHERE name = 'prefs'");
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
    return true;
  }

  // A damaged page otherwise surfaces later, in the middle of a read.
  void CheckPages() {
    sqlite3_stmt* s = Prepare("PRAGMA quick_check");
    std::vector<std::string> problems;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) problems.push_back(ColumnBytes(s, 0));
    std::string message = Message();
    sqlite3_finalize(s);
    if ((rc & 0xFF) == SQLITE_CORRUPT) Fail("the preference store is damaged (" + message + ")");
    if (rc != SQLITE_DONE) Fail("cannot read the preference store: " + message);
    if (problems.size() == 1 && problems[0] == "ok") return;
    Fail(fmt::format("the preference store is damaged ({}{})", problems.empty() ? "no answer" : problems[0],
                     problems.size() > 1 ? fmt::format(", and {} more problems", problems.size() - 1) : ""));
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
  impl_->Open(access);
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
    result.error = impl_->file + ": " + (error ? error : impl_->Message());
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
