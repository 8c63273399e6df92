// HouseConfig: the house's upgrade prices and the price factors of the furnishing levels.
#pragma once

#include <vector>

#include "data/CampFireLevel.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

class HouseConfig : public Object {
 public:
  // Row L-1: the price of rising from house level L to L+1 (L = 1..3); radius is unused.
  std::vector<CampFireLevel> levels;
  float cheapPriceCoeff = 1;   // a Soft furnishing
  float middlePriceCoeff = 2;  // a Reward furnishing
  float priceyPriceCoeff = 4;  // a Hard furnishing

  void Fields(FieldVisitor& f) override {
    Object::Fields(f);
    f("levels", levels);
    f("cheapPriceCoeff", cheapPriceCoeff);
    f("middlePriceCoeff", middlePriceCoeff);
    f("priceyPriceCoeff", priceyPriceCoeff);
  }
};
