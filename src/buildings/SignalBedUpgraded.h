// SignalBedUpgraded: a bed has been bought (or restored bought at load); carries the bed and a
// worker index. The house always sends -1, which asks for the bed's workers to be created.
#pragma once

#include <cstdint>

#include "engine/Signals.h"

class BedComponent;

struct SignalBedUpgraded : Signal<BedComponent*, int32_t> {};
