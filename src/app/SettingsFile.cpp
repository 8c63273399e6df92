/*
 * Reads the data folder's settings into optional fields, or refuses the whole file with one line
 * of error. The checks run from the file's kind through its JSON syntax to each key and value, and
 * the first failure ends the read.
 */
#include "app/SettingsFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "devtools/CheatAccess.h"
#include "engine/PlainFile.h"
#include "engine/analytics/HttpAnalyticsCollector.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFiles.h"

std::filesystem::path SettingsFile(const std::filesystem::path& dataDir) { return dataDir / "settings.json"; }

SettingsRead ReadSettingsFile(const std::filesystem::path& file) {
  using nlohmann::json;
  const std::string name = file.string();
  // Found from its metadata: opening a FIFO to read it would wait for a writer for ever.
  if (std::string why = NotPlainFileReason(file, LinkUse::Follow); !why.empty())
    return {std::nullopt, name + " " + why + "; the settings are a plain JSON file: move what is there away"};
  // This must come before the open, which would turn a missing file into an error. The result
  // holds a FileSettings with both fields unset, which differs from the nullopt of a refusal.
  if (!AnythingAt(file)) return {FileSettings{}, ""};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, name + ": cannot be read"};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  json root;
  try {
    // Read as the content files are: a key given twice or a NUL byte is refused, not passed over.
    root = ParseContentJson(bytes.str(), name);
  } catch (const ContentError& e) {
    // Relies on the error text starting with `name`, the label handed to the parser above. The
    // name is cut off so that words can be put between it and the position.
    const std::string at = std::string(e.what()).substr(name.size());  // ":line:column: what is wrong"
    // Other refusals, such as a repeated key, keep their own wording; only broken syntax gets the
    // example. There the leading colon is dropped, so ":3:5: ..." reads "(3:5: ...".
    if (at.find("syntax error") == std::string::npos) return {std::nullopt, name + at};
    return {std::nullopt, name + ": not JSON (" + at.substr(at.find_first_not_of(':')) +
                              "); expected an object such as {\"time-url\": \"https://example.com/\"}"};
  }
  if (!root.is_object())
    return {std::nullopt, name + ": expected a JSON object such as {\"time-url\": \"https://example.com/\"}"};
  FileSettings settings;
  // One bad entry discards the settings already accepted, so a caller never gets half a file.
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
    // dump quotes and escapes the key; its replace handler keeps invalid UTF-8 from throwing here.
    if (key != "time-url")
      return {std::nullopt, name + ": unknown setting " + json(key).dump(-1, ' ', false, json::error_handler_t::replace) +
                                " (the settings are: time-url, cheat-code)"};
    if (!value.is_string()) return {std::nullopt, name + ": \"time-url\": expected a text, an http:// or https:// address"};
    const std::string url = value.get<std::string>();
    if (std::string problem = HttpAnalyticsCollector::UrlProblem(url); !problem.empty())
      return {std::nullopt, name + ": \"time-url\": " + problem};
    settings.timeUrl = url;
  }
  // An empty object ends here too, with the same result as a missing file.
  return {settings, ""};
}
