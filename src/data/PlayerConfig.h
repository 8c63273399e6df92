// PlayerConfig: the character's tuning, with one four-row table per personal upgrade.
// NOTE: systems index a table by the upgrade level without a bound check, so every shipped
// table has four rows.
#pragma once

#include <vector>

#include "data/CostEffect.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

class PlayerConfig : public Object {
 public:
  float freezeReduceSpeed = 0.5f;       // factor on the target speed while frozen
  std::vector<CostEffect> harvestRate;  // by harvestLevel: the strike interval in seconds
  std::vector<CostEffect> moveSpeed;    // by speedLevel: movement speed
  std::vector<CostEffect> freezeTime;   // by hotLevel: seconds lasted outside warm areas
  std::vector<CostEffect> capacity;     // by capacityLevel: bag capacity in units

  void Fields(FieldVisitor& f) override {
    Object::Fields(f);
    f("freezeReduceSpeed", freezeReduceSpeed);
    f("harvestRate", harvestRate);
    f("moveSpeed", moveSpeed);
    f("freezeTime", freezeTime);
    f("capacity", capacity);
  }
};
