// Where the furnishings are, and what buying one records and opens.
#include "buildings/EnviromentUpgradeSystem.h"

#include <vector>

#include "buildings/HouseEnviromentComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "data/GameData.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"

// Supplies the furnishing's side of a purchase: finding the touched item, naming it, writing the
// grade bought into the room's record and offering the next items. Record raises the room's
// purchase count and OfferNext compares against that same count, so Record has to come first.
HouseEnviromentComponent* EnviromentUpgradeSystem::Find(Transform& target) const {
  return game->dictTransEnviroment.Find(&target);
}

std::string EnviromentUpgradeSystem::Title(const HouseEnviromentComponent& item) const { return item.Name; }

void EnviromentUpgradeSystem::ReportNoPrice(const HouseEnviromentComponent& item,
                                            const HouseRoomComponent& room) const {
  Log::Error("RoomConfig of '{}': the {} costs have no price for entry {}; '{}' cannot be bought",
             room.gameObject().name, EnumName(item.type), item.number, item.gameObject().name);
}

void EnviromentUpgradeSystem::Record(HouseEnviromentComponent& item, EnviromentLevelType type) {
  RoomData& record = *item.room->room;
  std::vector<EnviromentLevelType>& list = HouseEnviromentComponent::ListOf(record, item.type);
  const size_t at = static_cast<size_t>(item.number);
  if (at < list.size()) list[at] = type;
  record.upgradesCount += 1;
}

void EnviromentUpgradeSystem::OfferNext(HouseEnviromentComponent& item) {
  HouseRoomComponent& room = *item.room;
  for (const Ref<HouseEnviromentComponent>& other : room.enviroments) {
    // Bought items are passed over, since SetOffered(true) would switch their marker and colliders
    // back on.
    if (!other || other.get() == &item || other->upgrade != EnviromentLevelType::None) continue;
    // With a count of 2, the items numbered 3 open, as 3 - 1 == 2, and items sharing a number open
    // together. Lower numbers already matched at a smaller count.
    if (other->enviromentNumber - 1 == room.room->upgradesCount) other->SetOffered(true);
  }
}

std::string EnviromentUpgradeSystem::ObjectName(const HouseEnviromentComponent& item) const {
  return EnumName(item.type);
}
