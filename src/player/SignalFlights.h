// The signals of the resource flights that the HUD and the sound follow:
// SignalItemToBag: an item began its flight into the player's bag (the bag already counts it).
// SignalItemAtPlayer: that item reached the player at `where` (arrived true), and the HUD flies
// its icon on to the bag's counter, which changes when the icon lands; or it was destroyed on
// the way (arrived false), and the counter catches up at once.
// SignalUnitLanded: a unit the player paid landed in the building it pays (campfire, house,
// oven), at `where`; one per unit, after the building's own bookkeeping.
// SignalCoinsToCounter: money already added to PlayerData at a HUD point (pixels, such as a sell
// button); coins fly from there to the money counter, which counts up as they land.
#pragma once

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/Signals.h"

struct SignalItemToBag : Signal<ResourceType> {};
struct SignalItemAtPlayer : Signal<ResourceType, glm::vec3, bool> {};
struct SignalUnitLanded : Signal<ResourceType, glm::vec3> {};
struct SignalCoinsToCounter : Signal<float, glm::vec3> {};
