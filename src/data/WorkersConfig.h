// WorkersConfig: the tuning of the workers the beds bring.
#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "engine/Reflection.h"

class WorkersConfig : public Object {
 public:
  int32_t inventoryCount = 2;  // units carried before delivering
  float speedMax = 4;
  float speedFrozenCoeff = 0.5f;
  int32_t storageCapacity = 27;  // kept for the asset's shape; no behaviour reads it
  float feedTime = 60;           // seconds a meal lasts
  float freezeTime = 3;          // seconds a worker lasts outside warm areas

  void Fields(FieldVisitor& f) override {
    Object::Fields(f);
    f("inventoryCount", inventoryCount);
    f("speedMax", speedMax);
    f("speedFrozenCoeff", speedFrozenCoeff);
    f("storageCapacity", storageCapacity);
    f("feedTime", feedTime);
    f("freezeTime", freezeTime);
  }
};
