// GameStateComponent: declares one game state in the scene. The state's systems are the game
// systems found in this object's hierarchy: depth first, parent before children, the first
// system component of each active object, stopping at inactive objects. A state may also run
// the systems of other states before and after its own (wired by the GameStateInstaller).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/GameState.h"
#include "framework/GameStateID.h"

namespace Tarvel {

class GameStateComponent : public Component {
 public:
  GameStateID id = GameStateID::Loading;
  bool useAdditionalStates = false;
  std::vector<GameStateID> additionalStatesInTheBegining;
  std::vector<GameStateID> additionalStatesInTheEnd;
  std::vector<std::string> systemNames;  // the collected classes, for display only
  std::shared_ptr<GameState> state;      // built by CreateState

  GameStateID ID() const { return id; }
  bool UseAdditionalStates() const { return useAdditionalStates; }
  const std::vector<GameStateID>& AdditionalStatesInTheBegining() const {
    return additionalStatesInTheBegining;
  }
  const std::vector<GameStateID>& AdditionalStatesInTheEnd() const { return additionalStatesInTheEnd; }

  // Collects the systems and builds a new state from them.
  std::shared_ptr<GameState> CreateState();
  // The state, built first if it does not exist yet.
  std::shared_ptr<GameState> GetState();
  void GetSystemsRecursively(std::vector<IGameSystem*>& systems, Transform& node) const;

  void Fields(FieldVisitor& f) override;
};

}  // namespace Tarvel
