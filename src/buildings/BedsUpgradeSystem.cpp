// Where the beds are, and what buying one records and opens.
#include "buildings/BedsUpgradeSystem.h"

#include "buildings/BedComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "data/GameData.h"
#include "engine/Log.h"

// Fills in the bed-specific steps of the shared purchase system: finding the bed by its touched
// transform, writing the bought grade into the room's record and offering the next bed.
BedComponent* BedsUpgradeSystem::Find(Transform& target) const { return game->dictTransBed.Find(&target); }

std::string BedsUpgradeSystem::Title(const BedComponent&) const { return "BED"; }

void BedsUpgradeSystem::ReportNoPrice(const BedComponent& bed, const HouseRoomComponent& room) const {
  Log::Error("RoomConfig of '{}': 'bedsCosts' has no price for bed {}; it cannot be bought", room.gameObject().name,
             bed.number);
}

void BedsUpgradeSystem::Record(BedComponent& bed, EnviromentLevelType type) {
  auto& beds = bed.room->room->beds;
  const size_t at = static_cast<size_t>(bed.number);
  // A negative number turns into a huge index in the cast, so it is skipped like one past the end.
  if (at < beds.size()) beds[at] = type;
}

void BedsUpgradeSystem::OfferNext(BedComponent& bed) {
  HouseRoomComponent& room = *bed.room;
  // Switches bed 1 on directly, without asking its Offered.
  if (bed.number == 0 && room.beds.size() > 1 && room.beds[1]) room.beds[1]->SetOffered(true);
}

std::string BedsUpgradeSystem::ObjectName(const BedComponent&) const { return "bed"; }
