/*
 * Settles the code in order of precedence; the settings file is not even read when the options
 * give one, so its errors cannot matter then.
 */
#include "app/CheatCodeSetup.h"

#include "app/SettingsFile.h"
#include "devtools/CheatAccess.h"

std::optional<std::string> ResolveCheatCode(const AppOptions& options, std::string* error) {
  if (!options.cheatCode.empty()) return options.cheatCode;
  SettingsRead read = ReadSettingsFile(SettingsFile(options.dataDir));
  if (!read.settings) {
    if (error) *error = read.error;
    return std::nullopt;
  }
  return read.settings->cheatCode.value_or(CheatAccess::kDefaultCode);
}
