// TraderConfig: the money the trader pays per unit sold.
#pragma once

#include "engine/Object.h"
#include "engine/Reflection.h"

class TraderConfig : public Object {
 public:
  float woodCost = 0.5f;
  float stoneCost = 0.75f;
  float foodCost = 1;  // per unit of wheat
  float breadCost = 1;

  void Fields(FieldVisitor& f) override {
    Object::Fields(f);
    f("woodCost", woodCost);
    f("stoneCost", stoneCost);
    f("foodCost", foodCost);
    f("breadCost", breadCost);
  }
};
