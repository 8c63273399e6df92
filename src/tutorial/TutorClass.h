// TutorClass: one entry of the tutorial's step list: the step and the name analytics reports.
#pragma once

#include <string>

#include "data/Enums.h"
#include "engine/Reflection.h"

struct TutorClass {
  TutorStep type = TutorStep::upgradeFirstCampfire;
  std::string Name;

  void Fields(FieldVisitor& f) {
    f("type", type);
    f("Name", Name);
  }
};
