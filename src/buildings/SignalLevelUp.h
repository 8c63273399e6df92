// SignalLevelUp: a campfire or the house has just risen a level; whoever lives in the settlement
// cheers (the workers, in a folder the buildings do not include, listen for it).
#pragma once

#include "engine/Signals.h"

struct SignalLevelUp : Signal<> {};

struct GameData;

// The character cheers at once and SignalLevelUp goes out to the workers.
void CheerLevelUp(GameData* game);
