// The memory backend of the preference store, and PlayerPrefs over whichever backend is in use.
#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Log.h"

// ---- memory ---------------------------------------------------------------------------------

namespace {
// Binary search for the first entry whose key is not below the one asked for, which relies on the
// list staying sorted. The result may be the end or another key's entry, so callers compare before
// using it. With keys "a" and "c", asking for "b" gives the entry of "c", which is also where "b"
// has to be inserted.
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

StoreResult MemoryPreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  if (std::holds_alternative<ForeignPreference>(value)) return {"a value the game does not write cannot be stored"};
  // Only floats are checked. NaN and the infinities are refused before the list is touched, so a
  // value already under the key survives.
  if (auto* f = std::get_if<float>(&value); f && !std::isfinite(*f))
    return {fmt::format("{} is not a number the store can hold", *f)};  // as the SQLite store
  auto it = FindKey(values_, key);
  // Overwriting replaces the whole variant, so a key may change its type, say from an integer to a
  // string.
  if (it != values_.end() && it->first == key) it->second = value;
  else values_.insert(it, {key, value});
  return {};
}

StoreResult MemoryPreferenceStore::Delete(const std::string& key) {
  auto it = FindKey(values_, key);
  // Deleting an absent key counts as success.
  if (it != values_.end() && it->first == key) values_.erase(it);
  return {};
}

StoreResult MemoryPreferenceStore::DeleteAll() {
  values_.clear();
  return {};
}

StoreResult MemoryPreferenceStore::Rename(const std::string& from, const std::string& to) {
  auto source = FindKey(values_, from);
  if (source == values_.end() || source->first != from) return {"there is no key '" + from + "'"};
  // Both checks come before any change, so a failed rename leaves the list as it was. Renaming a
  // key to itself also fails here, since the key is found.
  if (Get(to)) return {"the key '" + to + "' is taken"};
  // The value is taken out first because erasing invalidates the iterator. The new place is
  // searched for only after the erase, which shifts the later entries.
  PreferenceValue value = std::move(source->second);
  values_.erase(source);
  values_.insert(FindKey(values_, to), {to, std::move(value)});
  return {};
}

std::vector<std::pair<std::string, PreferenceValue>> MemoryPreferenceStore::All() const { return values_; }

// ---- PlayerPrefs ----------------------------------------------------------------------------

std::optional<PreferenceValue> PlayerPrefs::Read(const std::string& key) const {
  try {
    return store_->Get(key);
  } catch (const PreferenceStoreError& e) {
    // An unreadable store therefore makes HasKey return false, just as a missing key does.
    Log::Error("{}; '{}' reads as its default", e.what(), key);
    return std::nullopt;
  }
}

bool PlayerPrefs::HasKey(const std::string& key) const { return Read(key).has_value(); }

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) const {
  auto v = Read(key);
  // The pointer refers into the local optional, so the number is copied out before that goes away.
  // It is null for any other stored type, as no conversion is tried.
  auto* i = v ? std::get_if<int32_t>(&*v) : nullptr;
  return i ? *i : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
  auto v = Read(key);
  auto* f = v ? std::get_if<float>(&*v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto v = Read(key);
  auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s ? *s : defaultValue;
}

void PlayerPrefs::WipeForReset() {
  StoreResult result = store_->DeleteAll();
  if (!result.ok()) Log::Error("The reset could not clear the preference store: {}", result.error);
  // Set even when the clearing failed, so later writes are refused either way.
  wiped_ = true;
}

StoreResult PlayerPrefs::Refused(const std::string& what, const std::string& key) const {
  Log::Info("Not {} '{}': the preference store was wiped for a reset", what, key);
  // The error stays empty, so ok() is true for a refused write; only the skipped flag tells it
  // from a stored one.
  return {.error = "", .skipped = true};
}

// The typed setters all pass through here, so one check covers them.
StoreResult PlayerPrefs::Set(const std::string& key, const PreferenceValue& value) {
  if (wiped_) return Refused("storing", key);
  return store_->Set(key, value);
}

StoreResult PlayerPrefs::DeleteKey(const std::string& key) {
  if (wiped_) return Refused("deleting", key);
  return store_->Delete(key);
}

StoreResult PlayerPrefs::DeleteAll() {
  if (wiped_) return Refused("clearing", "everything");
  return store_->DeleteAll();
}

StoreResult PlayerPrefs::Rename(const std::string& from, const std::string& to) {
  if (wiped_) return Refused("moving", from);
  return store_->Rename(from, to);
}
