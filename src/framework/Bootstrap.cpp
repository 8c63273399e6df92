// The start sequence, state changes and per-frame forwarding of the Bootstrap.
#include "framework/Bootstrap.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "data/ResourcesConfig.h"
#include "data/TraderConfig.h"
#include "data/WorkersConfig.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "framework/Installer.h"
#include "framework/TypeNames.h"

namespace Tarvel {

void Bootstrap::Fields(FieldVisitor& f) {
  Component::Fields(f);
  // CollectConfiguration quotes these same names when an asset is missing, so a rename here needs
  // one there too.
  f("config", config);
  f("workers", workers);
  f("trader", trader);
  f("resources", resources);
  f("playerConfig", playerConfig);
}

// The steps depend on their order: CollectConfiguration puts the GameData into itemsToInject, the
// installers run next, and FindSharedRecords then searches that list for both shared records
// before any start event is raised.
void Bootstrap::Start() {
  // An error reported before this frame (a broken screen registry) already stops the game.
  if (setupFailed_) return;
  if (!CollectConfiguration()) return;
  if (!CollectSystems()) return;
  ProcessInstallers();
  if (setupFailed_) return;
  if (!FindSharedRecords()) return;
  GamePreStartEvent.Invoke();
  // Listeners return nothing to this method, so a setup error they report shows only in the flag.
  if (setupFailed_) return;
  GameStartEvent.Invoke();
  LaunchStates();
  // While the launch states are being entered, gameStarted() is still false; it stays false if one
  // of them fails.
  gameStarted_ = !setupFailed_;
}

bool Bootstrap::CollectConfiguration() {
  struct Entry {
    const char* field;
    const char* type;
    Object* asset;
  };
  // The injection order: trader, workers, playerConfig, resources, config.
  const Entry entries[] = {{"trader", "TraderConfig", trader},
                           {"workers", "WorkersConfig", workers},
                           {"playerConfig", "PlayerConfig", playerConfig},
                           {"resources", "ResourcesConfig", resources},
                           {"config", "GameConfig", config}};
  // All five are checked before any is added, so a missing asset leaves itemsToInject untouched.
  for (const Entry& e : entries)
    if (!e.asset) {
      ReportSetupError(
          fmt::format("Bootstrap on '{}': the configuration asset '{}' ({}) is not set; "
                      "set it in the scene",
                      gameObject().name, e.field, e.type));
      return false;
    }
  for (const Entry& e : entries) itemsToInject.push_back(e.asset);
  ::GameData* game = Keep(std::make_unique<::GameData>());
  // The callback holds a plain pointer to this Bootstrap, which also owns the record through
  // keptRecords_.
  game->saveRequester = [this] { SaveGame(); };
  itemsToInject.push_back(game);
  return true;
}

bool Bootstrap::CollectSystems() {
  for (GameSystem* system : engine().scene().FindObjectsOfType<GameSystem>()) {
    // This is the object's concrete class, not GameSystem, so GetSystem finds a system only under
    // its exact class, never under a base.
    std::type_index type(typeid(*system));
    auto known = systems.find(type);
    // An entry whose reference is empty is no duplicate; it is overwritten below.
    if (known != systems.end() && known->second) {
      ReportSetupError(fmt::format(
          "Two active game systems of class {} in the scene, on '{}' and '{}'; "
          "keep one",
          ShortTypeName(typeid(*system)), known->second->gameObject().name, system->gameObject().name));
      return false;
    }
    systems[type] = system;
  }
  return true;
}

void Bootstrap::ProcessInstallers() {
  std::vector<Installer*> installers = engine().scene().FindObjectsOfType<Installer>();
  // Installers of equal order keep the sequence the scene gave them: orders 10, 0, 10 run as 0,
  // first 10, second 10.
  std::stable_sort(installers.begin(), installers.end(),
                   [](const Installer* a, const Installer* b) { return a->Order() < b->Order(); });
  for (Installer* installer : installers) {
    if (!installer->alive()) continue;  // removed by an earlier step
    installer->Process();
    if (setupFailed_) return;
  }
}

bool Bootstrap::FindSharedRecords() {
  // Exactly these classes: a record of a derived class is not the shared one.
  for (Object* item : itemsToInject) {
    // typeid on a dereferenced null pointer would throw.
    if (!item) continue;
    // The exact type match makes the static_cast valid, and the null test keeps the first match.
    if (!gameData_ && typeid(*item) == typeid(::GameData)) gameData_ = static_cast<::GameData*>(item);
    if (!playerData_ && typeid(*item) == typeid(::PlayerData)) playerData_ = static_cast<::PlayerData*>(item);
  }
  if (!playerData_) {
    ReportSetupError(
        fmt::format("Bootstrap on '{}': no PlayerData was loaded; the scene needs an active "
                    "PlayerDataInstaller",
                    gameObject().name));
    return false;
  }
  if (!gameData_) {
    ReportSetupError(fmt::format("Bootstrap on '{}': the GameData record is missing", gameObject().name));
    return false;
  }
  return true;
}

void Bootstrap::LaunchStates() {
  // Each entry is a full state change: with two launch states, the first is entered, then left for
  // the second, and ends up as lastState.
  for (GameStateID id : launchStates)
    if (!ChangeGameState(id)) {
      ReportSetupError(fmt::format("Bootstrap on '{}': the launch state {} could not be entered",
                                   gameObject().name, EnumName(id)));
      return;
    }
}

bool Bootstrap::ChangeGameState(GameStateID id) {
  if (!fsm) {
    Log::Error(
        "Bootstrap on '{}': cannot enter state {}: there is no state machine; the scene needs an "
        "active GameStateInstaller",
        gameObject().name, EnumName(id));
    return false;
  }
  if (currentState) {
    StateExitEvent.Invoke(currentState->ID);
    lastState = currentState;
  }
  if (!fsm->ChangeState(id)) return false;
  // Listeners run while currentState still points at the previous state, or is null on the first
  // change; the new state is the id they receive.
  StateEnterEvent.Invoke(id);
  currentState = fsm->CurrentState;
  return true;
}

void Bootstrap::Update() {
  // Nothing is forwarded until a first state change has succeeded.
  if (currentState) currentState->Update();
}

void Bootstrap::LateUpdate() {
  if (currentState) currentState->LateUpdate();
}

void Bootstrap::FixedUpdate() {
  if (currentState) currentState->FixedUpdate();
}

void Bootstrap::GameRestart(int32_t sceneIndex) {
  // Listeners of the end event run before the save, so what they change in the records can still
  // be saved.
  GameEndEvent.Invoke();
  EventSave.Invoke();
  engine().LoadScene(sceneIndex);
}

void Bootstrap::SaveGame() { EventSave.Invoke(); }

GameStateID Bootstrap::GetCurrentGamestateID() const {
  if (!currentState) {
    Log::Error("GetCurrentGamestateID: no game state has been entered yet");
    // Loading is also a real state id, so a caller that must tell the two apart has to test
    // currentState first.
    return GameStateID::Loading;
  }
  return currentState->ID;
}

GameStateID Bootstrap::GetLastGamestateID() const {
  if (!lastState) {
    Log::Error("GetLastGamestateID: no game state has been left yet");
    return GameStateID::Loading;
  }
  return lastState->ID;
}

void Bootstrap::ReportSetupError(const std::string& message) {
  Log::Error("{}", message);
  // Only the first setup error before the game has started adds this line; later ones log just
  // their own message.
  if (!setupFailed_ && !gameStarted_) Log::Error("The game does not start: fix the scene setup above");
  setupFailed_ = true;
}

}  // namespace Tarvel
