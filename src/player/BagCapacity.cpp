// The bag's capacity row and the room test.
#include "player/BagCapacity.h"

#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "engine/Log.h"

std::optional<float> BagCapacity(const PlayerConfig& config, const PlayerData& player) {
  const int32_t level = player.capacityLevel;
  // With three rows, levels 0 to 2 have a capacity, while -1 and 3 give no value.
  if (level < 0 || static_cast<size_t>(level) >= config.capacity.size()) return std::nullopt;
  return config.capacity[static_cast<size_t>(level)].effect;
}

bool BagHasRoom(const PlayerConfig& config, const PlayerData& player) {
  std::optional<float> capacity = BagCapacity(config, player);
  if (!capacity) {
    Log::Error("PlayerConfig: the capacity table has {} rows but the bag is at level {}; add a row "
               "for every reachable capacity level",
               config.capacity.size(), player.capacityLevel);
    return false;
  }
  // The comparison is strict because it asks about one more unit: with a capacity of 10, a load of
  // 9 passes and a load of 10 is refused.
  return player.ResesCount() < *capacity;
}
