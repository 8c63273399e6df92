// Counting the paid units in the air, the rule of a price paid in full and the share paid.
#include "buildings/PaymentsInFlight.h"

#include <algorithm>
#include <utility>

#include "data/CampFireLevel.h"
#include "player/DroppedResourceComponent.h"

// Keeps a list of target and unit pairs: sending appends, landing removes, and counting looks at
// one target's entries. The two price functions hold no state and judge the amounts they are
// given.
void PaymentsInFlight::Sent(Component& target, DroppedResourceComponent& unit) {
  flying_.emplace_back(Ref<Component>(target), Ref<DroppedResourceComponent>(unit));
}

void PaymentsInFlight::Landed(const DroppedResourceComponent* unit) {
  std::erase_if(flying_, [&](const auto& entry) { return !entry.second || entry.second.get() == unit; });
}

int PaymentsInFlight::Count(const Component& target) const {
  return static_cast<int>(std::count_if(flying_.begin(), flying_.end(), [&](const auto& unit) {
    // Counting removes nothing, so it must skip destroyed units itself until the next Landed
    // sweeps them out.
    return unit.first.get() == &target && unit.second;
  }));
}

float PaidShare(const CampFireLevel& price, float money, float wood, float stone) {
  float needed = 0.0f, in = 0.0f;
  for (auto [cost, paid] :
       {std::pair{price.money, money}, std::pair{price.wood, wood}, std::pair{price.stone, stone}}) {
    const float part = static_cast<float>(std::max(cost, 0));
    needed += part;
    in += std::clamp(paid, 0.0f, part);
  }
  // A free price counts as full, which also avoids dividing by zero.
  return needed > 0.0f ? in / needed : 1.0f;
}

bool PricePaid(const CampFireLevel& price, float money, float wood, float stone) {
  return money >= static_cast<float>(price.money) && wood >= static_cast<float>(price.wood) &&
         stone >= static_cast<float>(price.stone);
}
