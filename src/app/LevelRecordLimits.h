// LevelRecordLimits: what the spawned level and the player's configuration can use of a stored
// record (see data/RecordLimits.h), read from the level's campfires, house and rooms before the
// finishing sequence binds the record to them.
#pragma once

#include "data/RecordLimits.h"

class PlayerConfig;
class Scene;

RecordLimits LevelRecordLimits(const PlayerConfig& config, Scene& scene);
