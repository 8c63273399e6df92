// Where the program finds its content and keeps its data.
#pragma once

#include <filesystem>

// The user's data folder: $XDG_DATA_HOME/frostfire, else ~/.local/share/frostfire.
std::filesystem::path DefaultDataDir();
// The content folder installed next to the program, else the source tree's content/.
std::filesystem::path DefaultContentDir();
