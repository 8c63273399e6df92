// How much the bag holds at the player's capacity level, and whether one more unit fits. Shared
// by everything that puts resources into the bag, so they all refuse at the same point.
#pragma once

#include <optional>

class PlayerConfig;
class PlayerData;

// The capacity row of the current level; empty when the table has no row for that level.
std::optional<float> BagCapacity(const PlayerConfig& config, const PlayerData& player);
// Whether one more unit fits: the load (money excluded) is below the capacity. A missing row is
// logged as a content error and lets nothing in.
bool BagHasRoom(const PlayerConfig& config, const PlayerData& player);
