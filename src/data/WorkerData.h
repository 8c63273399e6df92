// The persisted state of one worker: how fed it is and which bed it belongs to.
#pragma once

#include <cstdint>

#include "engine/Reflection.h"

struct WorkerData {
  float food = 0;  // 1 right after a meal, falls to 0; at 0 or below the worker is hungry
  int32_t room = 0;
  int32_t bed = 0;
  int32_t bedPlaceNumber = 0;  // the spawn point used

  bool operator==(const WorkerData&) const = default;

  void Fields(FieldVisitor& f) {
    f("food", food);
    f("room", room);
    f("bed", bed);
    f("bedPlaceNumber", bedPlaceNumber);
  }
};
