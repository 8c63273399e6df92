/*
 * Picks the network clock's address and installs it with the libcurl backend. The settings file is
 * read only when the options carry no address, so a malformed one cannot get in the way of an
 * address given there.
 */
#include "app/NetworkClockSetup.h"

#include <memory>

#include "app/SettingsFile.h"
#include "engine/Engine.h"
#include "engine/web/CurlWebBackend.h"
#include "engine/web/WebRequests.h"
#include "meta/WorldTimeSettings.h"

std::string ResolveTimeUrl(const AppOptions& options, std::string* error) {
  if (!options.timeUrl.empty()) return options.timeUrl;
  SettingsRead read = ReadSettingsFile(SettingsFile(options.dataDir));
  if (!read.settings) {
    if (error) *error = read.error;
    return "";
  }
  return read.settings->timeUrl.value_or(WorldTimeSettings::kDefaultUrl);
}

void UseNetworkClock(Engine& engine, const std::string& timeUrl) {
  engine.System<WorldTimeSettings>().url = timeUrl;
  engine.System<WebRequests>().Use(std::make_unique<CurlWebBackend>());
}
