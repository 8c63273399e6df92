// DailyRewardConfig: what the daily reward gives (content/config/DailyRewardConfig.json).
#pragma once

#include "engine/Object.h"
#include "engine/Reflection.h"

class DailyRewardConfig : public Object {
 public:
  float money = 0;  // credited when the daily reward is collected

  void Fields(FieldVisitor& f) override {
    Object::Fields(f);
    f("money", money);
  }
};
