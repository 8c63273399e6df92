// The preference store of the web build: the browser's local storage, which outlives the tab.
// Each preference is one local-storage item: the key is the store's prefix followed by the
// preference's key, the value is its type ("int", "float" or "string", as in the SQLite store),
// a colon, and the value as text (a string's bytes one character each, so any bytes round-trip).
//   frostfire.prefs:saveKey -> "string:o2VsZXZlbAE..."   frostfire.prefs:volume -> "int:5"
// Items other scripts of the same site wrote under the prefix are outside data: each reads as a
// value or a ForeignPreference, never a crash. Writes are synchronous: a save is stored once Set
// returns, even if the page closes right after (a full storage is an error saying so).
#pragma once

#include <string>

#include "engine/prefs/PreferenceStore.h"

class LocalStoragePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* kPrefix = "frostfire.prefs:";

  // Throws PreferenceStoreError when the page has no usable local storage (storage blocked by
  // the browser's settings, a sandboxed frame).
  explicit LocalStoragePreferenceStore(std::string prefix = kPrefix);

  std::optional<PreferenceValue> Get(const std::string& key) const override;
  StoreResult Set(const std::string& key, const PreferenceValue& value) override;
  StoreResult Delete(const std::string& key) override;
  StoreResult DeleteAll() override;
  StoreResult Rename(const std::string& from, const std::string& to) override;
  std::vector<std::pair<std::string, PreferenceValue>> All() const override;

  const std::string& prefix() const { return prefix_; }

  // The value of one item's text as Get reads it (public for the tests of the format).
  static PreferenceValue Parse(const std::string& item);
  static std::string Format(const PreferenceValue& value);

 private:
  std::string prefix_;
};
