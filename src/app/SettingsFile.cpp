/*
 * Reads the data folder's settings.json into optional values and checks each one before storing
 * it. The first fault ends the read with an empty result and a message, so a caller never gets
 * half of a file's settings.
 */
#include "app/SettingsFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "devtools/CheatAccess.h"
#include "engine/analytics/HttpAnalyticsCollector.h"

std::filesystem::path SettingsFile(const std::filesystem::path& dataDir) { return dataDir / "settings.json"; }

SettingsRead ReadSettingsFile(const std::filesystem::path& file) {
  using nlohmann::json;
  std::error_code ec;
  // Settings with nothing set, not an empty optional: a missing file is a success, and each caller
  // applies its own default.
  if (!std::filesystem::exists(file, ec)) return {FileSettings{}, ""};
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, name + ": cannot be read"};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  json root;
  try {
    // An empty file ends here as well, since no text is not valid JSON.
    root = json::parse(bytes.str());
  } catch (const json::exception& e) {
    return {std::nullopt, name + ": not JSON (" + std::string(e.what()) + "); expected an object such as "
                                                                         "{\"time-url\": \"https://example.com/\"}"};
  }
  // Without this test an empty array would pass the loop below as a file with no settings.
  if (!root.is_object())
    return {std::nullopt, name + ": expected a JSON object such as {\"time-url\": \"https://example.com/\"}"};
  FileSettings settings;
  // The library keeps an object's keys sorted, so with two bad values "cheat-code" is reported
  // before "time-url", whatever their order in the file.
  for (const auto& [key, value] : root.items()) {
    if (key == "cheat-code") {
      // The value is never repeated: it guards the developer panel.
      if (!value.is_string()) return {std::nullopt, name + ": \"cheat-code\": expected a text of 4 digits, such as \"1234\""};
      const std::string code = value.get<std::string>();
      if (std::string problem = CheatAccess::CodeProblem(code); !problem.empty())
        return {std::nullopt, name + ": \"cheat-code\": " + problem};
      settings.cheatCode = code;
      continue;
    }
    // dump quotes and escapes the key, so a line break inside it cannot split the message.
    if (key != "time-url")
      return {std::nullopt, name + ": unknown setting " + json(key).dump(-1, ' ', false, json::error_handler_t::replace) +
                                " (the settings are: time-url, cheat-code)"};
    if (!value.is_string()) return {std::nullopt, name + ": \"time-url\": expected a text, an http:// or https:// address"};
    const std::string url = value.get<std::string>();
    if (std::string problem = HttpAnalyticsCollector::UrlProblem(url); !problem.empty())
      return {std::nullopt, name + ": \"time-url\": " + problem};
    settings.timeUrl = url;
  }
  return {settings, ""};
}
