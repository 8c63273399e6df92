// RecordLimits: what the loaded level and its configuration can use of a stored player record:
// the rows of each upgrade table, the top level of each campfire and of the house, the shape of
// each room and the resting places of the workers. Gathered from the spawned level, since the
// tables live in content that is known only then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "data/RoomData.h"

// A bed brings one worker, a second once upgraded to Hard.
constexpr size_t kWorkersPerBed = 2;

// Bounds of the lists whose length the level does not fix: far above what play makes, and low
// enough that a record stays small and loads at once. The record check cuts longer lists.
constexpr size_t kMaxStoragePile = 10000;  // units; the pile takes no more in play either
constexpr size_t kMaxCampFireRecords = 64;
constexpr size_t kMaxRoomRecords = 64;
constexpr size_t kMaxRoomPlaces = 64;   // entries of each list of a room the level does not have
constexpr size_t kMaxWorkerRecords = 256;  // when the level has no house to count beds in

struct RecordLimits {
  // Rows of each personal upgrade table of PlayerConfig.
  size_t harvestLevels = 0;
  size_t speedLevels = 0;
  size_t hotLevels = 0;
  size_t capacityLevels = 0;
  std::map<int32_t, int32_t> campfireTopLevel;  // by campfire number
  int32_t houseTopLevel = 0;
  // The house's rooms as a fresh game has them, by position (room i has number i): the lists'
  // lengths and the trash piles' starting amounts.
  std::vector<RoomData> rooms;
  size_t workerPlaces = 0;  // beds' resting places: no more workers than these can exist
};
