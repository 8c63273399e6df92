// RoomConfig: when one room opens, the base price of each bed and furnishing by index, and the
// starting amount of each trash pile.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/Reflection.h"

class RoomConfig : public Object {
 public:
  int32_t houseLevelNeed = 1;  // house level at which the room opens
  std::vector<float> bedsCosts;
  std::vector<float> windowsCosts;
  std::vector<float> chairsCosts;
  std::vector<float> tablesCosts;
  std::vector<float> pedestalsCosts;  // the bedside furnishings
  std::vector<float> wardrobesCosts;
  std::vector<float> recreationsCosts;
  std::vector<float> trashHealth;

  void Fields(FieldVisitor& f) override {
    Object::Fields(f);
    f("houseLevelNeed", houseLevelNeed);
    f("bedsCosts", bedsCosts);
    f("windowsCosts", windowsCosts);
    f("chairsCosts", chairsCosts);
    f("tablesCosts", tablesCosts);
    f("pedestalsCosts", pedestalsCosts);
    f("wardrobesCosts", wardrobesCosts);
    f("recreationsCosts", recreationsCosts);
    f("trashHealth", trashHealth);
  }
};
