// The persisted progress of the house and its rooms. PlayerData.house is the very record the
// house component works on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/RoomData.h"
#include "engine/Reflection.h"

struct HouseData {
  int32_t level = 0;  // 0 = not yet built; a built house has levels 1 to 4
  std::vector<std::shared_ptr<RoomData>> rooms;
  // Delivered toward the next house level.
  float wood = 0;
  float stone = 0;
  float money = 0;

  void Fields(FieldVisitor& f) {
    f("level", level);
    f("rooms", rooms);
    f("wood", wood);
    f("stone", stone);
    f("money", money);
  }
};
