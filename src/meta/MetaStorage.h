// The meta progress in the preference store: small typed reads and writes that log a write the
// store refused (the next save tries again) instead of letting it pass unnoticed.
#pragma once

#include <cstdint>
#include <string>

class PlayerPrefs;

int32_t ReadInt(const PlayerPrefs& prefs, const std::string& key, int32_t defaultValue = 0);
float ReadFloat(const PlayerPrefs& prefs, const std::string& key, float defaultValue = 0);
// A stored integer within [low, high]; one outside is logged and the nearest bound used.
int32_t ReadIntWithin(const PlayerPrefs& prefs, const std::string& key, int32_t low, int32_t high);
// A stored amount: finite and not negative (a negative one is logged and 0 used).
float ReadAmount(const PlayerPrefs& prefs, const std::string& key);
std::string ReadString(const PlayerPrefs& prefs, const std::string& key);
void WriteInt(PlayerPrefs& prefs, const std::string& key, int32_t value);
void WriteFloat(PlayerPrefs& prefs, const std::string& key, float value);
void WriteString(PlayerPrefs& prefs, const std::string& key, const std::string& value);
