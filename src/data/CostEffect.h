// CostEffect: one row of a personal-upgrade table. The row index is the upgrade level (0 to 3);
// the price of the next upgrade from level L is row L+1's cost.
#pragma once

#include "engine/Reflection.h"

struct CostEffect {
  float effect = 0;  // the value in force at this level
  float cost = 0;    // the money price of reaching this level

  bool operator==(const CostEffect&) const = default;

  void Fields(FieldVisitor& f) {
    f("effect", effect);
    f("cost", cost);
  }
};
