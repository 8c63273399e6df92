// WorldTimeSettings: where the network clock asks for the time, `engine.System<WorldTimeSettings>()`.
// The program sets the address from --time-url or its settings file; any web server that sends
// the standard "date" header will do.
#pragma once

#include <string>

#include "engine/Engine.h"

class WorldTimeSettings : public EngineSystem {
 public:
  static constexpr const char* kDefaultUrl = "https://example.com/";
  std::string url = kDefaultUrl;
};
