// Writing a whole output file (a report, a picture) with every step checked: the open, each
// write, and the close, where a full disk or a failing device shows up last.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// False, with "FILE: cannot write it (reason)" in *error, when any step fails.
bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string* error);
