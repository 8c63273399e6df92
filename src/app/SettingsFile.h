// The program's settings file, settings.json in the data folder: a JSON object of settings a
// player may want to keep between runs without typing them:
//   {"time-url": "https://example.com/"}   the network clock's web server (http or https)
//   {"cheat-code": "1234"}                 the developer panel's access code (4 digits)
// A missing file means the defaults; a file that cannot be read is refused in one line
// naming the file, the setting and what was expected.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct FileSettings {
  std::optional<std::string> timeUrl;
  std::optional<std::string> cheatCode;  // NOTE: never print or log it
};

struct SettingsRead {
  std::optional<FileSettings> settings;  // empty: `error` says why
  std::string error;
};

SettingsRead ReadSettingsFile(const std::filesystem::path& file);
std::filesystem::path SettingsFile(const std::filesystem::path& dataDir);
