// SignalShowObject: asks the game camera to show an object for a few seconds, scaling the
// camera's offset by the given height factor (1 keeps the usual distance).
#pragma once

#include "engine/Signals.h"

class Transform;

struct SignalShowObject : Signal<Transform*, float> {};
