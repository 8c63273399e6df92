// SaveExtension: stores a reflected value as text under a key of the preference store.
// The text is standard Base64 of CBOR bytes of the value's JSON, whose keys are the field
// names (enumerations and enumeration-keyed map keys by name), so a save can be read back
// by any tool (frostfire --dump-save prints it). Reading accepts what another version of the
// game wrote: fields it does not know are skipped and logged.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Reflection.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvel {

// What Load found under the key.
enum class LoadOutcome {
  Loaded,     // the stored record (fields this version does not know were skipped and logged)
  Absent,     // nothing stored: a first run
  KeptAside,  // unreadable: moved to "<key>.unreadable.<UTC time>[.N]", unchanged; a first run
  Stuck,      // unreadable, and the store would not let it be moved: it stays under the key,
              // and saving over it would destroy it
};

class SaveExtension {
 public:
  // Replaces the value under key (written at once; the store is not asked to flush). A text
  // longer than Load reads back is not written: the save fails, and the stored one stays.
  template <class T>
  static StoreResult Save(const T& value, const std::string& key) {
    return Store(key, Encode(&value, TypeOf<T>()));
  }

  // The value under key, or defaultValue when the key is absent or what it holds cannot be
  // read (see LoadOutcome; nothing is lost, and the reason is logged as an error). Throws
  // PreferenceStoreError when the store itself cannot be read.
  template <class T>
  static std::unique_ptr<T> Load(const std::string& key, std::unique_ptr<T> defaultValue,
                                 LoadOutcome* outcome = nullptr) {
    auto loaded = std::make_unique<T>();
    LoadOutcome found = LoadInto(key, loaded.get(), TypeOf<T>());
    if (outcome) *outcome = found;
    if (found == LoadOutcome::Loaded) return loaded;
    return defaultValue;
  }

  // The Base64 text of a value, and the value's JSON back from such a text.
  static std::string Encode(const void* value, const TypeInfo& type);
  // Empty (with the reason in *error) when the text is not Base64 of a CBOR record.
  static std::optional<nlohmann::json> DecodeToJson(const std::string& text, std::string* error);

 private:
  static PlayerPrefs& Prefs();
  static StoreResult Store(const std::string& key, const std::string& text);
  static LoadOutcome LoadInto(const std::string& key, void* value, const TypeInfo& type);
};

}  // namespace Tarvel
