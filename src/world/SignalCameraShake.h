// SignalCameraShake: asks the game camera to shake for `time` seconds with the given magnitude
// (world units at full strength, falling linearly to nothing).
#pragma once

#include "engine/Signals.h"

struct SignalCameraShake : Signal<float, float> {};
