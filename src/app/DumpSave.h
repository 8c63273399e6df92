// frostfire --dump-save: prints what the preference store of a data folder holds, the player
// record decoded to JSON (and whether this version of the game can load it) and every other
// key with its value. It opens the store read-only and changes nothing, so it may run beside a
// running game.
#pragma once

#include <filesystem>
#include <iosfwd>

// Returns the exit code: 0, or 2 when the store cannot be read (said on `errors`). The level of
// `contentDir` tells which stored values the game would replace.
int DumpSave(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir, std::ostream& out,
             std::ostream& errors);
