// SignalOpenCheatPanel: true shows the cheats panel, false hides it. The opener dispatches it;
// the Cheats system listens. They know each other only through it.
#pragma once

#include "engine/Signals.h"

struct SignalOpenCheatPanel : Signal<bool> {};
