// Where the program finds its content and keeps its data.
#pragma once

#include <filesystem>

// The user's data folder: $XDG_DATA_HOME/frostfire, else ~/.local/share/frostfire.
std::filesystem::path DefaultDataDir();
// The content folder installed next to the program, else the source tree's content/.
std::filesystem::path DefaultContentDir();
// The UI atlas baked with the build: installed beside the content, else beside the program
// (whether it is there or not; empty when the program's place is unknown).
std::filesystem::path BakedUiAtlasFile();

// The files of a data folder: the preference store, the log of the last run, and the lock a
// running game holds.
std::filesystem::path PreferenceStoreFile(const std::filesystem::path& dataDir);
std::filesystem::path LogFile(const std::filesystem::path& dataDir);
std::filesystem::path LockFile(const std::filesystem::path& dataDir);
std::filesystem::path AnalyticsEventsFile(const std::filesystem::path& dataDir);
