// Building the states and the state machine from the scene's declarations.
#include "framework/GameStateInstaller.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "framework/GameSystemOrder.h"
#include "framework/TypeNames.h"

namespace Tarvel {

// Turns the scene's GameStateComponents into one state machine and hands it to the Bootstrap. The
// steps depend on their order: InitializeFSM fills the machine, HandleSharedStates looks up other
// states in it and joins their systems, and CheckSystemOrder examines the joined lists. A
// duplicate state, an unknown additional state or a wrong system order is reported as a setup
// error and ends Process before the Bootstrap receives the machine or the launch list.
void GameStateInstaller::Process() {
  Bootstrap* bootstrap = Bootstrap::Instance();
  if (!bootstrap) {
    Log::Error("GameStateInstaller on '{}': there is no Bootstrap in the scene", gameObject().name);
    return;
  }
  // With useArray off the list holds exactly one entry, firstGameState.
  std::vector<GameStateID> launch = useArray ? gameStatesOrder : std::vector<GameStateID>{firstGameState};

  std::vector<GameStateComponent*> components = engine().scene().FindObjectsOfType<GameStateComponent>();
  std::map<GameStateID, std::shared_ptr<GameState>> states;
  std::map<GameStateID, GameStateComponent*> declaredBy;
  for (GameStateComponent* component : components) {
    // Must be caught here: AddState ignores a second state under a taken key, so the duplicate's
    // systems would silently never run.
    if (declaredBy.count(component->ID())) {
      bootstrap->ReportSetupError(
          fmt::format("GameStateInstaller: the game state {} is declared twice, by '{}' and '{}'; keep one",
                      EnumName(component->ID()), declaredBy[component->ID()]->gameObject().name,
                      component->gameObject().name));
      return;
    }
    declaredBy[component->ID()] = component;
    states[component->ID()] = component->CreateState();
  }

  InitializeFSM(components, states);
  if (!HandleSharedStates(components)) return;
  if (!CheckSystemOrder(components)) return;

  bootstrap->launchStates = std::move(launch);
  bootstrap->fsm = fsm;
}

void GameStateInstaller::InitializeFSM(const std::vector<GameStateComponent*>& components,
                                       const std::map<GameStateID, std::shared_ptr<GameState>>& states) {
  fsm = std::make_shared<Bootstrap::StateMachine>();
  for (GameStateComponent* component : components) {
    // at() throws on a missing key; Process has stored a state for every component it passes in.
    const std::shared_ptr<GameState>& state = states.at(component->ID());
    fsm->AddState(component->ID(), state);
    SubscribeStateToEvents(state);
  }
}

bool GameStateInstaller::HandleSharedStates(const std::vector<GameStateComponent*>& components) {
  for (GameStateComponent* component : components) {
    if (!component->UseAdditionalStates()) continue;
    GameState* state = fsm->GetState(component->ID());
    // Resolves ids to states in their given order and stops at the first unknown one. Its false
    // only leaves the lambda, so each caller below has to pass it on.
    auto lookUp = [&](const std::vector<GameStateID>& ids, std::vector<GameState*>& out) {
      for (GameStateID id : ids) {
        GameState* other = fsm->GetState(id);  // logs an unknown id
        if (!other) {
          Bootstrap::Instance()->ReportSetupError(
              fmt::format("GameStateInstaller: '{}' (state {}) names the additional state {}, which no "
                          "GameStateComponent declares",
                          component->gameObject().name, EnumName(component->ID()), EnumName(id)));
          return false;
        }
        out.push_back(other);
      }
      return true;
    };
    std::vector<GameState*> beginning, end;
    if (!lookUp(component->AdditionalStatesInTheBegining(), beginning)) return false;
    if (!lookUp(component->AdditionalStatesInTheEnd(), end)) return false;
    // Both lists are resolved before the state is changed. Example: if Pause names Game in the
    // beginning list, it runs Game's own systems and then its own.
    state->ContactStates(beginning, end);
  }
  return true;
}

bool GameStateInstaller::CheckSystemOrder(const std::vector<GameStateComponent*>& components) {
  bool ordered = true;
  for (GameStateComponent* component : components) {
    const GameState* state = fsm->GetState(component->ID());
    // The list the state runs, and the state each entry comes from.
    std::vector<IGameSystem*> systems;
    // Runs parallel to systems, so a fault's index finds both the system and the state that
    // contributed it.
    std::vector<GameStateID> from;
    for (const GameState* part : state->StatesIncludingSubstates)
      for (const Ref<IGameSystem>& system : part->Systems) {
        systems.push_back(system.get());
        from.push_back(part->ID);
      }
    auto className = [&](size_t i) { return ShortTypeName(typeid(*systems[i])); };
    auto objectName = [&](size_t i) {
      auto* object = dynamic_cast<Component*>(systems[i]);
      return object ? object->gameObject().name : std::string("?");
    };

    for (const SystemOrderFault& fault : FindSystemOrderFaults(systems)) {
      const GameStateID earlyFrom = from[fault.early], laterFrom = from[fault.later];
      // Example: Pause borrows two systems from Game that are in the wrong order. The fault is
      // skipped while Pause is checked and reported once, when the loop checks Game itself.
      if (earlyFrom == laterFrom && earlyFrom != component->ID()) continue;  // that state reports it
      std::string fix =
          fmt::format("move '{}' below '{}' in the scene", objectName(fault.early), objectName(fault.later));
      // Moving objects in the scene reorders systems only within one state. Across two states the
      // order comes from the additional state lists, so the advice changes.
      if (earlyFrom != laterFrom)
        fix = fmt::format("'{}' comes from the state {}: change the additional states of '{}' so that {} runs after {}",
                          objectName(fault.early), EnumName(earlyFrom), component->gameObject().name,
                          EnumName(earlyFrom), EnumName(laterFrom));
      Bootstrap::Instance()->ReportSetupError(fmt::format(
          "GameStateInstaller: the game state {} lists {} (on '{}') above {} (on '{}'), but {} must come after {}; {}",
          EnumName(component->ID()), className(fault.early), objectName(fault.early), className(fault.later),
          objectName(fault.later), className(fault.early), className(fault.later), fix));
      // The loop goes on, so one run reports the faults of all states.
      ordered = false;
    }
  }
  return ordered;
}

void GameStateInstaller::SubscribeStateToEvents(const std::shared_ptr<GameState>& state) {
  Bootstrap* bootstrap = Bootstrap::Instance();
  // A plain pointer is enough here, because the machine's own states map keeps the state alive as
  // long as these handlers can be called. Each state hears every key and acts only on its own ID.
  // The handlers belong to this installer and are skipped once it is destroyed.
  fsm->OnStateEnter.AddListener(*this, [s = state.get()](GameStateID id) { s->EnterState(id); });
  fsm->OnStateExit.AddListener(*this, [s = state.get()](GameStateID id) { s->ExitState(id); });
  // The Bootstrap's events may outlive a replaced state machine: they keep their state alive.
  bootstrap->GameStartEvent.AddListener(*this, [state] { state->GameStart(); });
  bootstrap->GameEndEvent.AddListener(*this, [state] { state->GameEnd(); });
}

void GameStateInstaller::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("useArray", useArray);
  f("firstGameState", firstGameState);
  f("gameStatesOrder", gameStatesOrder);
}

}  // namespace Tarvel
