// The developer panel's access code for the program: --cheat-code, else the settings file,
// else the built-in default.
#pragma once

#include <optional>
#include <string>

#include "app/Options.h"

// The code to use; empty with `error` set when the settings file cannot be read.
std::optional<std::string> ResolveCheatCode(const AppOptions& options, std::string* error);
