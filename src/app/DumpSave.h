// frostfire --dump-save: prints what the preference store of a data folder holds, the player
// record decoded to JSON and every other key with its value.
#pragma once

#include <filesystem>
#include <iosfwd>

// Returns the exit code: 0, or 2 when the store cannot be opened (said on `errors`).
int DumpSave(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& errors);
