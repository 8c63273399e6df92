// The network clock's settings and backend for the program: the web server from --time-url,
// FROSTFIRE_TIME_URL or the settings file (in that order, else the default), and the libcurl
// backend of the engine's web requests.
#pragma once

#include <string>

#include "app/Options.h"

class Engine;

// The address to use; empty with `error` set when the settings file cannot be read.
std::string ResolveTimeUrl(const AppOptions& options, std::string* error);
void UseNetworkClock(Engine& engine, const std::string& timeUrl);
