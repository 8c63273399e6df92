#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <stdexcept>

#include <sqlite3.h>

#include "engine/Log.h"

// ---- memory ---------------------------------------------------------------------------------

namespace {
template <class V>
auto FindKey(V& values, const std::string& key) {
  return std::lower_bound(values.begin(), values.end(), key,
                          [](const auto& entry, const std::string& k) { return entry.first < k; });
}
}  // namespace

std::optional<PreferenceValue> MemoryPreferenceStore::Get(const std::string& key) const {
  auto it = FindKey(values_, key);
  if (it == values_.end() || it->first != key) return std::nullopt;
  return it->second;
}

void MemoryPreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  auto it = FindKey(values_, key);
  if (it != values_.end() && it->first == key) it->second = value;
  else values_.insert(it, {key, value});
}

void MemoryPreferenceStore::Delete(const std::string& key) {
  auto it = FindKey(values_, key);
  if (it != values_.end() && it->first == key) values_.erase(it);
}

void MemoryPreferenceStore::DeleteAll() { values_.clear(); }

std::vector<std::pair<std::string, PreferenceValue>> MemoryPreferenceStore::All() const { return values_; }

// ---- SQLite ---------------------------------------------------------------------------------

struct SqlitePreferenceStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* all = nullptr;
  std::string file;

  void Check(int rc, const char* what) const {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
      throw std::runtime_error(file + ": " + what + ": " + sqlite3_errmsg(db));
  }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    Check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), "cannot prepare a statement");
    return s;
  }
  static PreferenceValue Read(sqlite3_stmt* s, int typeColumn, int valueColumn) {
    std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, typeColumn));
    if (type == "int") return static_cast<int32_t>(sqlite3_column_int(s, valueColumn));
    if (type == "float") return static_cast<float>(sqlite3_column_double(s, valueColumn));
    const unsigned char* text = sqlite3_column_text(s, valueColumn);
    return std::string(text ? reinterpret_cast<const char*>(text) : "");
  }
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
  impl_->file = file.string();
  int rc = sqlite3_open_v2(impl_->file.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = impl_->db ? sqlite3_errmsg(impl_->db) : "out of memory";
    sqlite3_close(impl_->db);
    throw std::runtime_error(impl_->file + ": cannot open the preference store: " + message);
  }
  sqlite3_busy_timeout(impl_->db, 2000);
  auto exec = [&](const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(impl_->db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error(impl_->file + ": " + message);
    }
  };
  try {
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)");
    impl_->get = impl_->Prepare("SELECT type, value FROM prefs WHERE key = ?1");
    impl_->set = impl_->Prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    impl_->remove = impl_->Prepare("DELETE FROM prefs WHERE key = ?1");
    impl_->all = impl_->Prepare("SELECT key, type, value FROM prefs ORDER BY key");
  } catch (...) {
    sqlite3_close_v2(impl_->db);
    throw;
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  for (sqlite3_stmt* s : {impl_->get, impl_->set, impl_->remove, impl_->all}) sqlite3_finalize(s);
  sqlite3_close_v2(impl_->db);
}

std::optional<PreferenceValue> SqlitePreferenceStore::Get(const std::string& key) const {
  sqlite3_stmt* s = impl_->get;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(s);
  impl_->Check(rc, "cannot read a preference");
  std::optional<PreferenceValue> value;
  if (rc == SQLITE_ROW) value = Impl::Read(s, 0, 1);
  sqlite3_reset(s);
  return value;
}

void SqlitePreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  sqlite3_stmt* s = impl_->set;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(s, 3, *f);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) {
    // The game goes on with its state in memory; the next save tries again.
    Log::Error("{}: cannot store preference '{}': {}", impl_->file, key, sqlite3_errmsg(impl_->db));
  }
}

void SqlitePreferenceStore::Delete(const std::string& key) {
  sqlite3_stmt* s = impl_->remove;
  sqlite3_reset(s);
  sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) Log::Error("{}: cannot delete preference '{}': {}", impl_->file, key, sqlite3_errmsg(impl_->db));
}

void SqlitePreferenceStore::DeleteAll() {
  char* error = nullptr;
  if (sqlite3_exec(impl_->db, "DELETE FROM prefs", nullptr, nullptr, &error) != SQLITE_OK) {
    Log::Error("{}: cannot clear the preference store: {}", impl_->file, error ? error : "unknown error");
    sqlite3_free(error);
  }
}

std::vector<std::pair<std::string, PreferenceValue>> SqlitePreferenceStore::All() const {
  std::vector<std::pair<std::string, PreferenceValue>> out;
  sqlite3_stmt* s = impl_->all;
  sqlite3_reset(s);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), Impl::Read(s, 1, 2));
  sqlite3_reset(s);
  impl_->Check(rc, "cannot list the preferences");
  return out;
}

// ---- PlayerPrefs ----------------------------------------------------------------------------

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) const {
  auto v = store_->Get(key);
  auto* i = v ? std::get_if<int32_t>(&*v) : nullptr;
  return i ? *i : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
  auto v = store_->Get(key);
  auto* f = v ? std::get_if<float>(&*v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto v = store_->Get(key);
  auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s ? *s : defaultValue;
}

void PlayerPrefs::WipeForReset() {
  store_->DeleteAll();
  wiped_ = true;
}

void PlayerPrefs::Set(const std::string& key, const PreferenceValue& value) {
  if (wiped_) {
    Log::Info("Not storing '{}': the preference store was wiped for a reset", key);
    return;
  }
  store_->Set(key, value);
}
