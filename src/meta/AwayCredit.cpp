// The workers' credit for an absence, and its panel text.
#include "meta/AwayCredit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "data/SettlementConfig.h"
#include "engine/EnumNames.h"

// Turns an absence into whole units of wood and stone, and such amounts into a sentence for the
// player. The time away is checked, capped and multiplied by the workers, then cut down to the
// storage room. An empty result means there is nothing to credit.
AwayCreditResult ComputeAwayCredit(const AwayCreditConfig& config, const AwayCreditInput& input) {
  AwayCreditResult result;
  if (input.mark <= 0 || input.workers <= 0 || input.storageRoom == 0) return result;
  const double absence = static_cast<double>(input.now - input.mark) - std::max(input.playedSince, 0.0);
  if (!(absence > 0) || absence > static_cast<double>(kLongestBelievedAbsence)) return result;
  const double cap = std::max(static_cast<double>(config.maxHours), 0.0) * 3600.0;
  result.seconds = std::min(absence, cap);
  // Two hours away with 3 workers make 6 worker-hours.
  const double workerHours = result.seconds / 3600.0 * input.workers;
  double wood = std::floor(std::max(static_cast<double>(config.woodPerWorkerHour), 0.0) * workerHours);
  double stone = std::floor(std::max(static_cast<double>(config.stonePerWorkerHour), 0.0) * workerHours);
  // A pile with too little room takes each kind in proportion to what was gathered.
  const double room = static_cast<double>(input.storageRoom);
  // With 25 wood, 15 stone and room for 20, the share is 0.5: wood becomes 12 after rounding down,
  // and stone takes the remaining 8, so the rounding wastes no room.
  if (wood + stone > room) {
    const double share = room / (wood + stone);
    wood = std::floor(wood * share);
    stone = std::min(stone, room - wood);
  }
  if (wood >= 1) result.gathered[ResourceType::wood] = static_cast<float>(wood);
  if (stone >= 1) result.gathered[ResourceType::stone] = static_cast<float>(stone);
  return result;
}

std::string AwayCreditText(int32_t workers, const std::map<ResourceType, float>& gathered) {
  std::vector<std::string> parts;
  for (const auto& [type, amount] : gathered) parts.push_back(fmt::format("{:.0f} {}", amount, EnumName(type)));
  std::string list;
  // The last part is joined with " and ", earlier ones with ", "; a single part stands alone.
  for (size_t i = 0; i < parts.size(); ++i)
    list += (i == 0 ? "" : (i + 1 == parts.size() ? " and " : ", ")) + parts[i];
  return fmt::format("While you were away, your {} {} gathered {}", workers, workers == 1 ? "worker" : "workers",
                     list);
}
