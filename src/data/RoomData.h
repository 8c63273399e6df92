// The persisted state of one room: the level of each bed and furnishing and what is left of
// each trash pile, every list in the room's own index order. Shared with the room component.
#pragma once

#include <cstdint>
#include <vector>

#include "data/Enums.h"
#include "engine/Reflection.h"

struct RoomData {
  int32_t number = 0;  // the room's identity, copied from its room component
  std::vector<EnviromentLevelType> beds;
  std::vector<EnviromentLevelType> windows;
  std::vector<EnviromentLevelType> chairs;
  std::vector<EnviromentLevelType> tables;
  std::vector<EnviromentLevelType> wardrobes;
  std::vector<EnviromentLevelType> pedestals;  // the bedside furnishings
  std::vector<EnviromentLevelType> recreations;
  std::vector<float> trash;   // remaining amount per pile; at 0 or below the pile is cleaned
  int32_t upgradesCount = 0;  // furnishing upgrades bought in this room

  bool operator==(const RoomData&) const = default;

  void Fields(FieldVisitor& f) {
    f("number", number);
    f("beds", beds);
    f("windows", windows);
    f("chairs", chairs);
    f("tables", tables);
    f("wardrobes", wardrobes);
    f("pedestals", pedestals);
    f("recreations", recreations);
    f("trash", trash);
    f("upgradesCount", upgradesCount);
  }
};
