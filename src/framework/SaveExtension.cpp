#include "framework/SaveExtension.h"

#include <nlohmann/json.hpp>

#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/content/JsonValue.h"
#include "engine/serial/Base64.h"

namespace Tarvel {

PlayerPrefs& SaveExtension::Prefs() { return Engine::Current().System<PlayerPrefs>(); }

std::string SaveExtension::Encode(const void* value, const TypeInfo& type) {
  return EncodeBase64(nlohmann::json::to_cbor(ValueToJson(value, type)));
}

std::optional<nlohmann::json> SaveExtension::DecodeToJson(const std::string& text, std::string* error) {
  auto bytes = DecodeBase64(text);
  if (!bytes) {
    *error = "it is not Base64 text";
    return std::nullopt;
  }
  nlohmann::json json = nlohmann::json::from_cbor(*bytes, /*strict=*/true, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    *error = "its bytes are not a CBOR record";
    return std::nullopt;
  }
  return json;
}

bool SaveExtension::LoadInto(const std::string& key, void* value, const TypeInfo& type) {
  PlayerPrefs& prefs = Prefs();
  if (!prefs.HasKey(key)) return false;
  std::string text = prefs.GetString(key);
  std::string error;
  if (auto json = DecodeToJson(text, &error)) {
    try {
      ValueFromJson(*json, value, type, key, "");
      return true;
    } catch (const ContentError& e) {
      error = std::string("it does not hold a ") + type.name + " (" + e.what() + ")";
    }
  }
  // A damaged save must not stop the game, nor be lost: keep it aside and start afresh.
  Engine& engine = Engine::Current();
  std::string aside = key + ".unreadable." + DeviceClock::Iso8601Utc(engine.System<DeviceClock>().Now());
  prefs.SetString(aside, text);
  prefs.DeleteKey(key);
  Log::Error("The stored \"{}\" cannot be read: {}. It was kept under \"{}\"; starting as a first run.", key, error,
             aside);
  return false;
}

}  // namespace Tarvel
