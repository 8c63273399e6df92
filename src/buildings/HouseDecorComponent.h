// HouseDecorComponent: a marker on the decoration pieces of a furnishing; the house's layout
// pass lists them in the furnishing's `decors`. Nothing depends on it in play.
#pragma once

#include "engine/Component.h"
#include "engine/Reflection.h"

class HouseDecorComponent : public Component {
 public:
  bool fix = false;

  void Fields(FieldVisitor& f) override {
    Component::Fields(f);
    f("fix", fix);
  }
};
