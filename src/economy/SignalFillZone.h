// SignalFillZone: a fill zone's gauge has filled up; carries the zone.
#pragma once

#include "engine/Signals.h"

class FillZoneComponent;

struct SignalFillZone : Signal<FillZoneComponent*> {};
