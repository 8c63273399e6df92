// The win panel's summary text.
#include "world/SettlementSummary.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "data/PlayerData.h"
#include "engine/EnumNames.h"

// Builds three lines of text from the player's record without changing it.
std::string SettlementSummary(const PlayerData& player) {
  // Negative time counts as 0; 3900 seconds give 65 minutes, shown as 1 h 5 min.
  const auto minutes = static_cast<int64_t>(std::floor(std::max(player.settlementSeconds, 0.0f) / 60.0f));
  std::string text = minutes >= 60 ? fmt::format("Time played: {} h {} min", minutes / 60, minutes % 60)
                                   : fmt::format("Time played: {} min", minutes);
  std::string gathered;
  for (const auto& [type, amount] : player.settlementGathered) {
    if (amount < 1) continue;
    // Rounded down first, since the format alone would turn 59.7 into 60.
    gathered += fmt::format("{}{:.0f} {}", gathered.empty() ? "" : ", ", std::floor(amount), EnumName(type));
  }
  text += "\nGathered: " + (gathered.empty() ? std::string("nothing") : gathered);
  text += fmt::format("\nWorkers hired: {}", player.workers.size());
  return text;
}
