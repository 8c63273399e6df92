// Counting the paid units in the air, and the rule of a price paid in full.
#include "buildings/PaymentsInFlight.h"

#include <algorithm>

#include "data/CampFireLevel.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "player/DroppedResourceComponent.h"

void PaymentsInFlight::Sent(Component& target, DroppedResourceComponent& unit) {
  flying_.emplace_back(Ref<Component>(target), Ref<DroppedResourceComponent>(unit));
}

void PaymentsInFlight::Landed(const DroppedResourceComponent* unit) {
  if (unit) Engine::Current().System<Audio>().Play(SoundEffect::Landing);
  std::erase_if(flying_, [&](const auto& entry) { return !entry.second || entry.second.get() == unit; });
}

int PaymentsInFlight::Count(const Component& target) const {
  return static_cast<int>(std::count_if(flying_.begin(), flying_.end(), [&](const auto& unit) {
    return unit.first.get() == &target && unit.second;
  }));
}

bool PricePaid(const CampFireLevel& price, float money, float wood, float stone) {
  return money >= static_cast<float>(price.money) && wood >= static_cast<float>(price.wood) &&
         stone >= static_cast<float>(price.stone);
}
