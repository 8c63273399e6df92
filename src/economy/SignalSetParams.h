// SignalSetParams: asks for the personal upgrade levels to be applied to the character, its
// outfit and the upgrade screen (UpgradesSystem.SetParams). Raised after every purchase.
#pragma once

#include "engine/Signals.h"

struct SignalSetParams : Signal<> {};
