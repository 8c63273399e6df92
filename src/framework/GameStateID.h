// GameStateID: the keys of the game states. The values have gaps on purpose (10, 20, 30): they
// are stored in the scene as state keys and screen bindings, so they must never be renumbered.
#pragma once

#include <cstdint>

#include "engine/EnumNames.h"

namespace Tarvel {

enum class GameStateID : int32_t {
  Loading = 0,
  Menu = 1,
  Game = 2,
  Pause = 3,
  Result = 10,
  Shop = 20,
  Settings = 30,
};

}  // namespace Tarvel

ENUM_NAMES(Tarvel::GameStateID, Loading, Menu, Game, Pause, Result, Shop, Settings)
