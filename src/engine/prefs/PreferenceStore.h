// The key-value preference store: integer, float and string values under string keys.
// Two backends: an SQLite file in the data folder for the game, memory for tests.
// A value has one type; reading it as another type gives the caller's default, as the
// stores of common game engines do. A row the game did not write (a blob, a number under
// "string", a type it does not know) reads as a ForeignPreference, kept exactly as found.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Engine.h"

// What a row holds when it is not a value the game writes. Only read: Set refuses it, and
// Rename moves the row itself, so its type and bytes stay as they were.
struct ForeignPreference {
  std::string type;   // the row's type column as stored
  std::string found;  // what its value column holds: "a blob of 12 bytes", "the integer 42"
  bool operator==(const ForeignPreference&) const = default;
};

using PreferenceValue = std::variant<int32_t, float, std::string, ForeignPreference>;

// The outcome of a write.
struct StoreResult {
  std::string error;     // empty when the write was stored; else what the store said
  bool skipped = false;  // nothing was written on purpose (the store was wiped for a reset)
  bool ok() const { return error.empty(); }
};

// A store that cannot be read: it cannot be opened, its table is not the game's, it is
// damaged, or a read failed. The message names the file and what was found.
class PreferenceStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  // The value under key, or empty when there is none. Throws PreferenceStoreError when the
  // store cannot be read (never taken for "absent": the caller must not write over it).
  virtual std::optional<PreferenceValue> Get(const std::string& key) const = 0;
  virtual StoreResult Set(const std::string& key, const PreferenceValue& value) = 0;
  virtual StoreResult Delete(const std::string& key) = 0;
  virtual StoreResult DeleteAll() = 0;
  // Moves the row under `from` to the new key `to` unchanged; fails when `to` is taken.
  virtual StoreResult Rename(const std::string& from, const std::string& to) = 0;
  // Every key with its value, ordered by key. Throws PreferenceStoreError like Get.
  virtual std::vector<std::pair<std::string, PreferenceValue>> All() const = 0;
};

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  std::optional<PreferenceValue> Get(const std::string& key) const override;
  StoreResult Set(const std::string& key, const PreferenceValue& value) override;
  StoreResult Delete(const std::string& key) override;
  StoreResult DeleteAll() override;
  StoreResult Rename(const std::string& from, const std::string& to) override;
  std::vector<std::pair<std::string, PreferenceValue>> All() const override;

 private:
  std::vector<std::pair<std::string, PreferenceValue>> values_;  // sorted by key
};

enum class StoreAccess {
  ReadWrite,  // the game: creates the file and its table when missing
  ReadOnly,   // beside a running game: reads through its journal, writes nothing
  // With no game running: reads a private copy of the store and its journals, opened as the game
  // opens it, so that it comes to the game's verdict (a journal an interrupted write left is
  // undone in the copy as the game undoes it in the store) while nothing beside the store changes.
  Copy,
};

// One SQLite file (WAL journal): prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)
// with type one of "int", "float", "string". Every Set is written at once (autocommit).
// NOTE: writes never wait for a lock another process holds: a save inside a frame fails at once
// (and says so) instead of freezing the frame; the next save tries again.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens the file, checks that it is a plain file, that its schema is the game's and that
  // SQLite's integrity check passes. Throws PreferenceStoreError naming the file, what was found
  // and what to do, in one line, when any of that fails.
  explicit SqlitePreferenceStore(const std::filesystem::path& file, StoreAccess access = StoreAccess::ReadWrite);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::optional<PreferenceValue> Get(const std::string& key) const override;
  StoreResult Set(const std::string& key, const PreferenceValue& value) override;
  StoreResult Delete(const std::string& key) override;
  StoreResult DeleteAll() override;
  StoreResult Rename(const std::string& from, const std::string& to) override;
  std::vector<std::pair<std::string, PreferenceValue>> All() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The store as game code reaches it: engine.System<PlayerPrefs>(). Memory-backed until the
// program installs the SQLite file with UseStore. The typed getters log a store that cannot
// be read and give the default; code that must not mistake that for "absent" (the player
// record) calls store().Get, which throws.
class PlayerPrefs : public EngineSystem {
 public:
  PlayerPrefs() : store_(std::make_unique<MemoryPreferenceStore>()) {}
  void UseStore(std::unique_ptr<PreferenceStore> store) { store_ = std::move(store); }
  PreferenceStore& store() { return *store_; }

  bool HasKey(const std::string& key) const;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  StoreResult SetInt(const std::string& key, int32_t value) { return Set(key, value); }
  StoreResult SetFloat(const std::string& key, float value) { return Set(key, value); }
  StoreResult SetString(const std::string& key, const std::string& value) { return Set(key, value); }
  StoreResult DeleteKey(const std::string& key);
  StoreResult DeleteAll();
  StoreResult Rename(const std::string& from, const std::string& to);

  // A reset of all progress: deletes everything and refuses later writes for the rest of the
  // run, so that the saves of the shutdown that follows cannot bring the old progress back.
  void WipeForReset();
  bool wiped() const { return wiped_; }

 private:
  StoreResult Set(const std::string& key, const PreferenceValue& value);
  std::optional<PreferenceValue> Read(const std::string& key) const;
  StoreResult Refused(const std::string& what, const std::string& key) const;

  std::unique_ptr<PreferenceStore> store_;
  bool wiped_ = false;
};
