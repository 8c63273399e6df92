// CampFireConfig: one campfire's identity, what it waits for before it can be opened, and its
// level table (row k describes level k+1; campfires have up to four levels).
#pragma once

#include <cstdint>
#include <vector>

#include "data/CampFireLevel.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

class CampFireConfig : public Object {
 public:
  int32_t number = 0;             // identity; also orders GameData.campFires
  int32_t campfireReq = -1;       // campfire that must reach campfireReqLevel first; -1 for none
  int32_t campfireReqLevel = 1;
  bool availableAtStart = false;  // at least level 1 from the start
  std::vector<CampFireLevel> levels;

  void Fields(FieldVisitor& f) override {
    Object::Fields(f);
    f("number", number);
    f("campfireReq", campfireReq);
    f("campfireReqLevel", campfireReqLevel);
    f("availableAtStart", availableAtStart);
    f("levels", levels);
  }
};
