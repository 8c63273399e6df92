// CampFireLevel: one row of a level table, used by the campfires and by the house: the warm
// radius of the level and the price of rising to it.
#pragma once

#include <cstdint>

#include "engine/Reflection.h"

struct CampFireLevel {
  float radius = 0;  // world units; the house does not use it
  int32_t wood = 0;
  int32_t stone = 0;
  int32_t money = 0;

  bool operator==(const CampFireLevel&) const = default;
  // A content mistake: a price below nothing is never paid, so the row is free.
  bool HasNegativePrice() const { return wood < 0 || stone < 0 || money < 0; }

  void Fields(FieldVisitor& f) {
    f("radius", radius);
    f("wood", wood);
    f("stone", stone);
    f("money", money);
  }
};
