// Building a state's callback arrays and the passes over them.
#include "framework/GameState.h"

#include <optional>
#include <typeindex>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "framework/GameSystemRegistration.h"

namespace Tarvel {

namespace {

using SystemList = std::vector<Ref<IGameSystem>>;

// What a system's class implements. An unregistered class cannot be told apart, so it gets
// every callback: the base bodies are empty, so that only costs time.
SystemCallbacks CallbacksOfSystem(IGameSystem& system, bool report) {
  std::optional<SystemCallbacks> recorded = RecordedSystemCallbacks(std::type_index(typeid(system)));
  if (recorded) return *recorded;
  if (report) {
    auto* component = dynamic_cast<Component*>(&system);
    Log::Error(
        "Game system class {} on '{}' is not registered with RegisterGameSystem; it receives "
        "every callback. Register it with the game's types.",
        ReadableTypeName(typeid(system)), component ? component->gameObject().name : "?");
  }
  return kAllSystemCallbacks;
}

SystemList Members(const SystemList& systems, const std::vector<SystemCallbacks>& callbacks,
                   SystemCallback callback) {
  SystemList members;
  for (size_t i = 0; i < systems.size(); ++i)
    if (callbacks[i] & callback) members.push_back(systems[i]);
  return members;
}

// A system destroyed by an earlier one's callback is skipped (its Ref reads empty).
void CallEach(const SystemList& systems, void (IGameSystem::*callback)()) {
  for (const Ref<IGameSystem>& s : systems)
    if (IGameSystem* system = s.get()) (system->*callback)();
}

}  // namespace

std::shared_ptr<GameState::Data> GameState::Data::Build(const SystemList& systems) {
  auto data = std::make_shared<Data>();
  std::vector<SystemCallbacks> callbacks;
  callbacks.reserve(systems.size());
  for (const Ref<IGameSystem>& s : systems) callbacks.push_back(s ? CallbacksOfSystem(*s, true) : 0);

  data->StartingSystems = Members(systems, callbacks, kOnGameStart);
  data->StateEnteringSystems = Members(systems, callbacks, kOnStateEnter);
  data->InitingSystems = Members(systems, callbacks, kOnInit);
  data->StateExitingSystems = Members(systems, callbacks, kOnStateExit);
  data->GameEndingSystems = Members(systems, callbacks, kOnGameEnd);

  // The per-frame arrays wait for the engine's posted work. A rebuild in the meantime replaces
  // this Data, and the late completion then finds it gone and does nothing.
  std::weak_ptr<Data> pending = data;
  // Unowned: the weak reference to this Data is its guard.
  Engine::Current().PostUnowned([pending, systems, callbacks] {
    std::shared_ptr<Data> d = pending.lock();
    if (!d) return;
    d->UpdatingSystems = Members(systems, callbacks, kOnUpdate);
    d->LateUpdatingSystems = Members(systems, callbacks, kOnLateUpdate);
    d->FixedUpdatingSystems = Members(systems, callbacks, kOnFixedUpdate);
    d->TickingSystems = Members(systems, callbacks, kOnCustomTick);
  });
  return data;
}

GameState::GameState(GameStateID id, const std::vector<IGameSystem*>& systems) : ID(id) {
  Systems.reserve(systems.size());
  for (IGameSystem* s : systems) Systems.emplace_back(s);
  StatesIncludingSubstates = {this};
  Setup();
}

void GameState::Setup() {
  SystemList all;
  for (GameState* state : StatesIncludingSubstates)
    all.insert(all.end(), state->Systems.begin(), state->Systems.end());
  data_ = Data::Build(all);
}

void GameState::ContactStates(const std::vector<GameState*>& statesInTheBegining,
                              const std::vector<GameState*>& statesInTheEnd) {
  std::vector<GameState*> states = statesInTheBegining;
  states.insert(states.end(), StatesIncludingSubstates.begin(), StatesIncludingSubstates.end());
  states.insert(states.end(), statesInTheEnd.begin(), statesInTheEnd.end());
  StatesIncludingSubstates = std::move(states);
  Setup();
}

// Each pass keeps its own reference to the arrays: a callback may rebuild the state.
void GameState::GameStart() {
  std::shared_ptr<Data> d = data_;
  CallEach(d->StartingSystems, &IGameSystem::OnGameStart);
}

void GameState::GameEnd() {
  std::shared_ptr<Data> d = data_;
  CallEach(d->GameEndingSystems, &IGameSystem::OnGameEnd);
}

void GameState::Update() {
  std::shared_ptr<Data> d = data_;
  CallEach(d->UpdatingSystems, &IGameSystem::OnUpdate);
}

void GameState::LateUpdate() {
  std::shared_ptr<Data> d = data_;
  CallEach(d->LateUpdatingSystems, &IGameSystem::OnLateUpdate);
}

void GameState::FixedUpdate() {
  std::shared_ptr<Data> d = data_;
  CallEach(d->FixedUpdatingSystems, &IGameSystem::OnFixedUpdate);
}

void GameState::CustomTick() {
  std::shared_ptr<Data> d = data_;
  CallEach(d->TickingSystems, &IGameSystem::OnCustomTick);
}

void GameState::Init() {
  if (isInited) return;
  std::shared_ptr<Data> d = data_;
  CallEach(d->InitingSystems, &IGameSystem::OnInit);
  isInited = true;
}

void GameState::EnterState(GameStateID id) {
  if (id != ID) return;
  Init();
  std::shared_ptr<Data> d = data_;
  CallEach(d->StateEnteringSystems, &IGameSystem::OnStateEnter);
}

void GameState::ExitState(GameStateID id) {
  if (id != ID) return;
  std::shared_ptr<Data> d = data_;
  CallEach(d->StateExitingSystems, &IGameSystem::OnStateExit);
}

}  // namespace Tarvel
