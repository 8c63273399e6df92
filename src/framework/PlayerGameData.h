// PlayerGameData: a system whose Save() asks for a save (for a UI control).
#pragma once

#include "framework/GameSystem.h"

namespace Tarvel {

class PlayerGameData : public GameSystem {
 public:
  void Save();
};

}  // namespace Tarvel
