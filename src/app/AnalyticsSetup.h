// The program's analytics: the events file in the data folder, the collector when an address
// is set, and the further service's key, handed to the engine's analytics service.
#pragma once

#include "app/Options.h"

class Engine;

void UseAnalytics(Engine& engine, const AppOptions& options);
