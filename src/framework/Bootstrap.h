// Bootstrap: the one start-up object of a scene. It owns the configuration assets (set in the
// scene), the player record and the shared world state, the map of all game systems and the
// state machine. On its first frame it runs the start sequence: installers, injection, the
// game-start pass of every state, then the launch states. From then on it forwards the engine's
// per-frame, after-update and physics-step callbacks to the systems of the current state.
//
// It runs at execution order 500, after every ordinary component in each engine phase: the UI
// manager has started before the start sequence, and components' own Update has run before any
// system's OnUpdate.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/Event.h"
#include "framework/FSMProcessor.h"
#include "framework/GameState.h"
#include "framework/GameStateID.h"
#include "framework/GameSystem.h"
#include "framework/Singleton.h"

class PlayerData;
class GameData;
class GameConfig;
class WorkersConfig;
class TraderConfig;
class ResourcesConfig;
class PlayerConfig;

namespace Tarvel {

class Bootstrap : public Singleton<Bootstrap> {
 public:
  static constexpr int kExecutionOrder = 500;
  using StateMachine = FSMProcessor<GameStateID, GameState>;

  // Set in the scene; a missing one stops the start sequence.
  GameConfig* config = nullptr;
  WorkersConfig* workers = nullptr;
  TraderConfig* trader = nullptr;
  ResourcesConfig* resources = nullptr;
  PlayerConfig* playerConfig = nullptr;

  // Set by the start sequence: the first entries of itemsToInject of exactly these classes.
  // NOTE: the member names shadow the class names inside this class; write ::PlayerData there.
  ::PlayerData* PlayerData() const { return playerData_; }
  ::GameData* GameData() const { return gameData_; }

  std::vector<GameStateID> launchStates;               // entered in order at the end of start-up
  std::map<std::type_index, Ref<GameSystem>> systems;  // every active system, by concrete class
  std::vector<Object*> itemsToInject;                  // handed to the systems' fields by type

  Event<> GamePreStartEvent;           // once, after the installers: injection runs here
  Event<> GameStartEvent;              // once, after GamePreStartEvent: every state's OnGameStart pass
  Event<> GameEndEvent;                // raised by GameRestart
  Event<> EventSave;                   // raised by SaveGame and GameRestart
  Event<GameStateID> StateEnterEvent;  // after each state change
  Event<GameStateID> StateExitEvent;   // before the current state is left

  std::shared_ptr<StateMachine> fsm;  // built by the GameStateInstaller
  GameState* currentState = nullptr;  // null until the first change
  GameState* lastState = nullptr;     // the state left by the latest change

  // The start sequence.
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  // Leaves the current state and enters the one under id (re-entering the current state runs
  // its exit and enter again, without a second OnInit). False when no state has that id.
  bool ChangeGameState(GameStateID id);
  // Ends the game, saves, and loads the scene with that build index at the end of the frame.
  void GameRestart(int32_t sceneIndex);
  void SaveGame();
  // Both log an error and return Loading when there is no such state yet.
  GameStateID GetCurrentGamestateID() const;
  GameStateID GetLastGamestateID() const;
  // The system registered under class T, or null.
  template <class T>
  T* GetSystem() const;
  void LaunchStates();
  void ProcessInstallers();

  // Keeps a record alive for the scene's lifetime (the GameData, the loaded PlayerData).
  template <class T>
  T* Keep(std::unique_ptr<T> record);

  // A setup error: logged as an engine error; the start sequence stops after the current step
  // and the game does not start. Installers and the UI manager report through it.
  void ReportSetupError(const std::string& message);
  bool setupFailed() const { return setupFailed_; }
  // True once the start sequence has entered the launch states.
  bool gameStarted() const { return gameStarted_; }

  void Fields(FieldVisitor& f) override;

 private:
  bool CollectConfiguration();
  bool CollectSystems();
  bool FindSharedRecords();

  ::PlayerData* playerData_ = nullptr;
  ::GameData* gameData_ = nullptr;
  std::vector<std::unique_ptr<Object>> keptRecords_;
  bool setupFailed_ = false;
  bool gameStarted_ = false;
};

template <class T>
T* Bootstrap::GetSystem() const {
  auto it = systems.find(std::type_index(typeid(T)));
  if (it == systems.end()) return nullptr;
  return static_cast<T*>(it->second.get());
}

template <class T>
T* Bootstrap::Keep(std::unique_ptr<T> record) {
  static_assert(std::is_base_of_v<Object, T>, "the Bootstrap keeps Objects");
  T* raw = record.get();
  keptRecords_.push_back(std::move(record));
  return raw;
}

}  // namespace Tarvel
