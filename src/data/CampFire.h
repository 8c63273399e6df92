// The persisted progress of one campfire. The campfire component and PlayerData.campFires
// hold the same record (std::shared_ptr), so what the fire is paid is what gets saved.
#pragma once

#include <cstdint>

#include "engine/Reflection.h"

struct CampFire {
  int32_t number = 0;  // the campfire's identity, copied from its configuration
  int32_t level = 0;   // 0 = not yet opened
  // Delivered toward the next level; reset on each upgrade.
  int32_t wood = 0;
  int32_t stone = 0;
  int32_t money = 0;

  bool operator==(const CampFire&) const = default;

  void Fields(FieldVisitor& f) {
    f("number", number);
    f("level", level);
    f("wood", wood);
    f("stone", stone);
    f("money", money);
  }
};
