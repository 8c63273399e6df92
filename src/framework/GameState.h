// GameState: a named group of game systems and, per callback, the prepared array of those
// systems that implement it. The state machine's events reach every state, and each state acts
// only on its own ID. The per-frame arrays are completed one frame late (see Data), so no
// system is updated in the frame in which its state was built.
#pragma once

#include <memory>
#include <vector>

#include "engine/Object.h"
#include "framework/GameStateID.h"
#include "framework/IGameSystem.h"

namespace Tarvel {

class GameState {
 public:
  // The systems of one callback each, in the order of the list they were built from. Built by
  // Build: the five one-shot arrays at once; UpdatingSystems, LateUpdatingSystems,
  // FixedUpdatingSystems and TickingSystems by work posted to the engine, which runs after the
  // per-frame callbacks of the current frame.
  struct Data {
    std::vector<Ref<IGameSystem>> StartingSystems;
    std::vector<Ref<IGameSystem>> StateEnteringSystems;
    std::vector<Ref<IGameSystem>> InitingSystems;
    std::vector<Ref<IGameSystem>> UpdatingSystems;
    std::vector<Ref<IGameSystem>> LateUpdatingSystems;
    std::vector<Ref<IGameSystem>> FixedUpdatingSystems;
    std::vector<Ref<IGameSystem>> TickingSystems;
    std::vector<Ref<IGameSystem>> StateExitingSystems;
    std::vector<Ref<IGameSystem>> GameEndingSystems;

    static std::shared_ptr<Data> Build(const std::vector<Ref<IGameSystem>>& systems);
  };

  GameState(GameStateID id, const std::vector<IGameSystem*>& systems);
  // Other states and the state machine's handlers point at a state: it stays where it is.
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  GameStateID ID;
  std::vector<Ref<IGameSystem>> Systems;             // the state's own, in collection order
  std::vector<GameState*> StatesIncludingSubstates;  // whose systems this state runs, in order
  bool isInited = false;

  void GameStart();
  void GameEnd();
  void Update();
  void LateUpdate();
  void FixedUpdate();
  void CustomTick();
  void Init();
  void EnterState(GameStateID id);
  void ExitState(GameStateID id);

  // Rebuilds the callback arrays over the systems of every state in StatesIncludingSubstates.
  void Setup();
  // Runs the systems of statesInTheBegining first and those of statesInTheEnd last. Sharing is
  // one level deep: each listed state contributes only its own Systems.
  void ContactStates(const std::vector<GameState*>& statesInTheBegining,
                     const std::vector<GameState*>& statesInTheEnd);

  const Data& data() const { return *data_; }

 private:
  std::shared_ptr<Data> data_;
};

}  // namespace Tarvel
