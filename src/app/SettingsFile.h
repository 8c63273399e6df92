// The program's settings file, settings.json in the data folder: a JSON object of settings a
// player may want to keep between runs without typing them. Today it holds one:
//   {"time-url": "https://example.com/"}   the network clock's web server (http or https)
// A missing file means the defaults; a file that cannot be read is refused in one line
// naming the file, the setting and what was expected.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct FileSettings {
  std::optional<std::string> timeUrl;
};

struct SettingsRead {
  std::optional<FileSettings> settings;  // empty: `error` says why
  std::string error;
};

SettingsRead ReadSettingsFile(const std::filesystem::path& file);
std::filesystem::path SettingsFile(const std::filesystem::path& dataDir);
