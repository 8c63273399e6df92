// The key-value preference store: integer, float and string values under string keys.
// Two backends: an SQLite file in the data folder for the game, memory for tests.
// A value has one type; reading it as another type gives the caller's default, as the
// stores of common game engines do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Engine.h"

using PreferenceValue = std::variant<int32_t, float, std::string>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual std::optional<PreferenceValue> Get(const std::string& key) const = 0;
  virtual void Set(const std::string& key, const PreferenceValue& value) = 0;
  virtual void Delete(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every key with its value, ordered by key.
  virtual std::vector<std::pair<std::string, PreferenceValue>> All() const = 0;
};

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  std::optional<PreferenceValue> Get(const std::string& key) const override;
  void Set(const std::string& key, const PreferenceValue& value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, PreferenceValue>> All() const override;

 private:
  std::vector<std::pair<std::string, PreferenceValue>> values_;  // sorted by key
};

// One SQLite file (WAL journal): prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)
// with type one of "int", "float", "string". Every Set is written at once (autocommit).
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Opens or creates the file; throws std::runtime_error naming the file if it cannot.
  explicit SqlitePreferenceStore(const std::filesystem::path& file);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::optional<PreferenceValue> Get(const std::string& key) const override;
  void Set(const std::string& key, const PreferenceValue& value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::pair<std::string, PreferenceValue>> All() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The store as game code reaches it: engine.System<PlayerPrefs>(). Memory-backed until the
// program installs the SQLite file with UseStore.
class PlayerPrefs : public EngineSystem {
 public:
  PlayerPrefs() : store_(std::make_unique<MemoryPreferenceStore>()) {}
  void UseStore(std::unique_ptr<PreferenceStore> store) { store_ = std::move(store); }
  PreferenceStore& store() { return *store_; }

  bool HasKey(const std::string& key) const { return store_->Get(key).has_value(); }
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int32_t value) { Set(key, value); }
  void SetFloat(const std::string& key, float value) { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) { Set(key, value); }
  void DeleteKey(const std::string& key) { store_->Delete(key); }
  void DeleteAll() { store_->DeleteAll(); }

  // A reset of all progress: deletes everything and refuses later writes for the rest of the
  // run, so that the saves of the shutdown that follows cannot bring the old progress back.
  void WipeForReset();
  bool wiped() const { return wiped_; }

 private:
  void Set(const std::string& key, const PreferenceValue& value);

  std::unique_ptr<PreferenceStore> store_;
  bool wiped_ = false;
};
