// GameSystemWithScreen<T>: a game system that drives one UI screen of class T. The screen is
// injected like the shared data, when the scene has a registered screen of that class.
#pragma once

#include <type_traits>

#include "engine/Reflection.h"
#include "framework/GameSystem.h"

namespace Tarvel {

template <class T>
class GameSystemWithScreen : public GameSystem {
 public:
  void Fields(FieldVisitor& f) override {
    GameSystem::Fields(f);
    f("screen", screen);
  }

 protected:
  Ref<T> screen;
};

}  // namespace Tarvel
