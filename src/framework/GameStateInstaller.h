// GameStateInstaller (order 1): builds a game state from every GameStateComponent of the scene,
// puts them in a new state machine, wires the shared states, and hands the machine and the
// launch list to the Bootstrap. Two declarations of one id, an additional state id that nothing
// declares, or a state whose list has a system above one it must come after (GameSystemOrder.h)
// stop the start-up.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "framework/Installer.h"

namespace Tarvel {

class GameStateInstaller : public Installer {
 public:
  bool useArray = false;  // launch gameStatesOrder (true) or only firstGameState (false)
  GameStateID firstGameState = GameStateID::Loading;
  std::vector<GameStateID> gameStatesOrder;
  std::shared_ptr<Bootstrap::StateMachine> fsm;  // built by Process

  int32_t Order() const override { return 1; }
  void Process() override;

  void Fields(FieldVisitor& f) override;

 private:
  void InitializeFSM(const std::vector<GameStateComponent*>& components,
                     const std::map<GameStateID, std::shared_ptr<GameState>>& states);
  bool HandleSharedStates(const std::vector<GameStateComponent*>& components);
  // Reports every state whose systems break a declared "comes after"; true when none does.
  bool CheckSystemOrder(const std::vector<GameStateComponent*>& components);
  void SubscribeStateToEvents(const std::shared_ptr<GameState>& state);
};

}  // namespace Tarvel
