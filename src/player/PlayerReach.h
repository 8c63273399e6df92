// The player's reach relay (its toucher), which every system that reacts to what the player
// reaches listens to.
#pragma once

#include "engine/SourceLocation.h"
#include <string_view>

class Component;
class GameData;
class TriggerListenerComponent;

// The relay; null, with the error logged as Expect logs it (`consequence` says what then cannot
// happen), when the level has no player or the player no relay.
TriggerListenerComponent* PlayerReach(const GameData& game, const Component& asker, std::string_view consequence,
                                      SourceLocation where = SourceLocation::current());
