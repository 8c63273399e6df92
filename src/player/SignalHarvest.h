// SignalHarvest: one strike hit one resource node; carries the node and how many resources it
// gives out now (0 is sent too). Sent by harvesters, answered by the resources system.
#pragma once

#include <cstdint>

#include "engine/Signals.h"

class ResourceComponent;

struct SignalHarvest : Signal<ResourceComponent*, int32_t> {};
