/*
 * Turns reflected values into Base64 text of CBOR for the preference store and reads them back.
 * Saving runs Encode, then Store, which checks the length before it writes. Loading runs LoadInto,
 * which fills a value the caller made and returns how that went. A text that cannot be read is
 * renamed to a free key, so a later save under the old key has nothing to overwrite.
 */
#include "framework/SaveExtension.h"

#include <new>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/serial/Base64.h"
#include "engine/serial/RecordCbor.h"
#include "framework/RecordDecoder.h"

namespace Tarvel {

namespace {

std::string List(const std::vector<std::string>& items) {
  // Keeps the log line short: ten items print as the first eight, then " and 2 more".
  constexpr size_t kShown = 8;
  std::string out;
  for (size_t i = 0; i < items.size() && i < kShown; ++i) out += (i ? ", " : "") + items[i];
  if (items.size() > kShown) out += fmt::format(" and {} more", items.size() - kShown);
  return out;
}

// A key of its own for an unreadable value: two set aside in the same second keep both.
std::string AsideKey(const PreferenceStore& store, const std::string& key) {
  std::string base = key + ".unreadable." + DeviceClock::Iso8601Utc(Engine::Current().System<DeviceClock>().Now());
  std::string aside = base;
  // The plain name is tried first, then ".2", ".3" and so on, until the store holds nothing under
  // it.
  for (int n = 2; store.Get(aside); ++n) aside = base + "." + std::to_string(n);
  return aside;
}

}  // namespace

PlayerPrefs& SaveExtension::Prefs() { return Engine::Current().System<PlayerPrefs>(); }

StoreResult SaveExtension::Store(const std::string& key, const std::string& text) {
  // A text of exactly kMaxRecordText characters is still written. A longer one returns before the
  // store is touched.
  if (text.size() > kMaxRecordText)
    return {fmt::format("the record is {} characters long, more than the game reads back ({}); it was not written",
                        text.size(), kMaxRecordText)};
  return Prefs().SetString(key, text);
}

std::string SaveExtension::Encode(const void* value, const TypeInfo& type) {
  std::vector<uint8_t> bytes;
  bytes.reserve(4096);
  AppendRecordCbor(value, type, bytes);
  return EncodeBase64(bytes);
}

std::optional<nlohmann::json> SaveExtension::DecodeToJson(const std::string& text, std::string* error) {
  return DecodeRecordJson(text, error);
}

LoadOutcome SaveExtension::LoadInto(const std::string& key, void* value, const TypeInfo& type) {
  PlayerPrefs& prefs = Prefs();
  PreferenceStore& store = prefs.store();
  std::optional<PreferenceValue> stored = store.Get(key);  // throws when the store cannot be read
  if (!stored) return LoadOutcome::Absent;

  std::string error;
  if (const std::string* text = std::get_if<std::string>(&*stored)) {
    RecordRead read;
    try {
      // A refusal may leave value partly filled, so only a Loaded outcome lets the caller use it;
      // Load drops it otherwise.
      read = ReadRecord(*text, value, type, key);
    } catch (const std::bad_alloc&) {  // a record too large for the memory that is free is unreadable here
      // The assignment above never finished, so read.ok is still false and the text goes the way
      // of any other unreadable one.
      read.error = kNoMemoryToReadRecord;
    }
    if (read.ok) {
      if (!read.ignored.empty())
        Log::Warning(
            "The stored \"{}\" has fields this version of the game does not know: {}. They were ignored, and the next "
            "save leaves them out.",
            key, List(read.ignored));
      for (const std::string& line : read.adjusted) Log::Warning("The stored \"{}\": {}", key, line);
      return LoadOutcome::Loaded;
    }
    error = read.error;
  } else {
    error = NotTextReason(*stored);
  }

  // A damaged save must not stop the game, nor be lost: keep it aside, as stored, and start afresh.
  std::string aside = AsideKey(store, key);
  StoreResult moved = prefs.Rename(key, aside);
  if (!moved.ok()) {
    Log::Error(
        "The stored \"{}\" cannot be read: {}. It could not be kept aside ({}), so it stays under \"{}\" and this run "
        "saves nothing over it; starting as a first run.",
        key, error, moved.error, key);
    // The record still sits under its own key here, so the caller must not save over it.
    return LoadOutcome::Stuck;
  }
  Log::Error("The stored \"{}\" cannot be read: {}. It was kept under \"{}\"; starting as a first run.", key, error,
             aside);
  return LoadOutcome::KeptAside;
}

}  // namespace Tarvel
