/*
 * Wraps the preference store so that unusable values and failed writes are logged and play goes
 * on. The reads replace a bad value with a usable one but leave the stored value as it is. The
 * writes all pass their result to Check, and callers get no failure back.
 */
#include "meta/MetaStorage.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

void Check(const StoreResult& result, const std::string& key) {
  // A result marked as skipped is passed over in silence, like a success.
  if (result.ok() || result.skipped) return;
  Log::Warning("Meta progress \"{}\" was not stored ({}); it is written again at the next save.", key, result.error);
}

}  // namespace

int32_t ReadInt(const PlayerPrefs& prefs, const std::string& key, int32_t defaultValue) {
  return prefs.GetInt(key, defaultValue);
}

float ReadFloat(const PlayerPrefs& prefs, const std::string& key, float defaultValue) {
  const float value = prefs.GetFloat(key, defaultValue);
  if (std::isfinite(value)) return value;
  Log::Warning("Meta progress \"{}\" holds {}, not a finite number; {} is used instead.", key, value, defaultValue);
  return defaultValue;
}

int32_t ReadIntWithin(const PlayerPrefs& prefs, const std::string& key, int32_t low, int32_t high) {
  const int32_t value = prefs.GetInt(key, low);
  // The inner max keeps std::clamp defined when `high` is below `low`: bounds 0 and -1 give 0.
  // With bounds 0 and 5, a stored 9 becomes 5. A missing key reads as `low` and logs nothing.
  const int32_t used = std::clamp(value, low, std::max(low, high));
  if (used != value)
    Log::Warning("Meta progress \"{}\" holds {}, which the game cannot use; {} is used instead.", key, value, used);
  return used;
}

float ReadAmount(const PlayerPrefs& prefs, const std::string& key) {
  // ReadFloat has already replaced infinity with 0, which the sign test below would let through.
  const float value = ReadFloat(prefs, key, 0.0f);
  if (value >= 0) return value;
  Log::Warning("Meta progress \"{}\" holds {}, which the game cannot use; 0 is used instead.", key, value);
  return 0.0f;
}

std::string ReadString(const PlayerPrefs& prefs, const std::string& key) { return prefs.GetString(key, ""); }

void WriteInt(PlayerPrefs& prefs, const std::string& key, int32_t value) { Check(prefs.SetInt(key, value), key); }
void WriteFloat(PlayerPrefs& prefs, const std::string& key, float value) { Check(prefs.SetFloat(key, value), key); }
void WriteString(PlayerPrefs& prefs, const std::string& key, const std::string& value) {
  Check(prefs.SetString(key, value), key);
}
