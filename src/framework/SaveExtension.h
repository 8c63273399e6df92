// SaveExtension: stores a reflected value as text under a key of the preference store.
// The text is standard Base64 of CBOR bytes of the value's JSON, whose keys are the field
// names (enumerations and enumeration-keyed map keys by name), so a save can be read back
// by any tool (frostfire --dump-save prints it).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Reflection.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvel {

class SaveExtension {
 public:
  // Replaces the value under key (written at once; the store is not asked to flush).
  template <class T>
  static void Save(const T& value, const std::string& key) {
    Prefs().SetString(key, Encode(&value, TypeOf<T>()));
  }

  // The value under key, or defaultValue when the key is absent. A stored text that cannot be
  // read back is moved to a key of its own ("<key>.unreadable.<UTC time>", nothing is lost),
  // logged as an error, and defaultValue is returned.
  template <class T>
  static std::unique_ptr<T> Load(const std::string& key, std::unique_ptr<T> defaultValue) {
    auto loaded = std::make_unique<T>();
    if (LoadInto(key, loaded.get(), TypeOf<T>())) return loaded;
    return defaultValue;
  }

  // The Base64 text of a value, and the value's JSON back from such a text.
  static std::string Encode(const void* value, const TypeInfo& type);
  // Empty (with the reason in *error) when the text is not Base64 of CBOR.
  static std::optional<nlohmann::json> DecodeToJson(const std::string& text, std::string* error);

 private:
  static PlayerPrefs& Prefs();
  static bool LoadInto(const std::string& key, void* value, const TypeInfo& type);
};

}  // namespace Tarvel
