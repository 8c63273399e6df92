/*
 * Builds the program's paths from the environment, the executable's place and fixed file names.
 * Nothing is created here, and a returned path need not exist.
 */
#include "app/Paths.h"

#include <cstdlib>

std::filesystem::path DefaultDataDir() {
  // A variable set to an empty text counts as unset; otherwise the folder would become the
  // relative path "frostfire".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "frostfire";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "frostfire";
  return std::filesystem::current_path() / "frostfire-data";
}

std::filesystem::path DefaultContentDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two parents up from the executable: /usr/bin/frostfire gives /usr/share/frostfire/content.
    auto installed = exe.parent_path().parent_path() / "share" / "frostfire" / "content";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  // Fixed at compile time and returned unchecked, also when the link cannot be read.
  return FROSTFIRE_SOURCE_CONTENT_DIR;
}

std::filesystem::path BakedUiAtlasFile() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  auto installed = exe.parent_path().parent_path() / "share" / "frostfire" / "ui-atlas.bin";
  if (std::filesystem::exists(installed, ec)) return installed;
  // Returned without a check, so the caller has to handle a missing atlas.
  return exe.parent_path() / "ui-atlas.bin";
}

std::filesystem::path PreferenceStoreFile(const std::filesystem::path& dataDir) { return dataDir / "prefs.sqlite3"; }
std::filesystem::path LogFile(const std::filesystem::path& dataDir) { return dataDir / "frostfire.log"; }
std::filesystem::path LockFile(const std::filesystem::path& dataDir) { return dataDir / "frostfire.lock"; }
std::filesystem::path AnalyticsEventsFile(const std::filesystem::path& dataDir) { return dataDir / "analytics.jsonl"; }
