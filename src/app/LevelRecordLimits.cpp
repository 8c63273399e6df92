// Gathering the record limits from the spawned level.
#include "app/LevelRecordLimits.h"

#include <algorithm>

#include "buildings/BedComponent.h"
#include "buildings/CampfireComponent.h"
#include "buildings/HouseComponent.h"
#include "data/CampFireConfig.h"
#include "data/HouseData.h"
#include "data/PlayerConfig.h"
#include "engine/Scene.h"

RecordLimits LevelRecordLimits(const PlayerConfig& config, Scene& scene) {
  RecordLimits limits;
  limits.harvestLevels = config.harvestRate.size();
  limits.speedLevels = config.moveSpeed.size();
  limits.hotLevels = config.freezeTime.size();
  limits.capacityLevels = config.capacity.size();
  for (const CampfireComponent* fire : scene.FindObjectsOfType<CampfireComponent>()) {
    if (!fire->config) continue;  // left out of the game, and reported, by BindCampFires
    // A fire stops at the last row of its table (a short table is reported by BindCampFires).
    const auto rows = static_cast<int32_t>(std::min<size_t>(fire->config->levels.size(), CampfireComponent::kTopLevel));
    limits.campfireTopLevel[fire->config->number] = rows;
  }
  const HouseComponent* house = scene.FindObjectOfType<HouseComponent>(true);
  if (!house) return limits;
  limits.houseTopLevel = HouseComponent::kTopLevel;
  // The level's own record of the house is the fresh one a first launch adopts: its rooms are
  // in the game's order and shape.
  if (house->house)
    for (const std::shared_ptr<RoomData>& room : house->house->rooms) limits.rooms.push_back(room ? *room : RoomData{});
  for (const Ref<BedComponent>& bed : house->beds)
    if (bed) limits.workerPlaces += kWorkersPerBed;
  return limits;
}
