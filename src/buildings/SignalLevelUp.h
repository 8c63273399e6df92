// SignalLevelUp: a campfire or the house has just risen a level (sent with the level-up
// feedback); the workers, in a folder the buildings do not include, cheer at it.
#pragma once

#include "engine/Signals.h"

struct SignalLevelUp : Signal<> {};
