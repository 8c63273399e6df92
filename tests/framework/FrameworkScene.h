// A tiny game scene built in code for the framework's tests: a Bootstrap with its configuration
// assets and installers (states, a stand-in for the player-data installer, injection), plus
// helpers to declare states and systems. Systems record their callbacks as "<object>.<callback>".
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "data/ResourcesConfig.h"
#include "data/TraderConfig.h"
#include "data/WorkersConfig.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/GameSystem.h"
#include "framework/GameSystemRegistration.h"
#include "framework/InjectionsInstaller.h"
#include "support/EngineFixture.h"

namespace framework_test {

using Trace = std::vector<std::string>;

// Overrides all nine callbacks and records each.
class RecordingSystem : public Tarvel::GameSystem {
 public:
  Trace* trace = nullptr;
  void OnGameStart() override { Note("OnGameStart"); }
  void OnStateEnter() override { Note("OnStateEnter"); }
  void OnInit() override { Note("OnInit"); }
  void OnUpdate() override { Note("OnUpdate"); }
  void OnLateUpdate() override { Note("OnLateUpdate"); }
  void OnFixedUpdate() override { Note("OnFixedUpdate"); }
  void OnCustomTick() override { Note("OnCustomTick"); }
  void OnStateExit() override { Note("OnStateExit"); }
  void OnGameEnd() override { Note("OnGameEnd"); }

  // What injection put into the shared fields.
  PlayerData* injectedPlayer() const { return player; }
  GameConfig* injectedConfig() const { return config; }
  GameData* injectedGame() const { return game; }
  ResourcesConfig* injectedResources() const { return resources; }
  PlayerConfig* injectedPlayerConfig() const { return playerConfig; }
  TraderConfig* injectedTrader() const { return trader; }
  WorkersConfig* injectedWorkers() const { return workers; }

 protected:
  void Note(const char* callback) {
    if (trace) trace->push_back(gameObject().name + "." + callback);
  }
};

// Distinct classes: a scene holds one active system per class.
template <int N>
class System : public RecordingSystem {};

// Overrides only OnInit and OnUpdate.
class InitAndUpdateOnly : public Tarvel::GameSystem {
 public:
  Trace* trace = nullptr;
  void OnInit() override { Note("OnInit"); }
  void OnUpdate() override { Note("OnUpdate"); }

 private:
  void Note(const char* callback) {
    if (trace) trace->push_back(gameObject().name + "." + callback);
  }
};

// Stands in for the player-data installer: hands a fresh record to the Bootstrap.
class TestPlayerDataInstaller : public Tarvel::Installer {
 public:
  PlayerData* data = nullptr;
  int32_t Order() const override { return 2; }
  void Process() override {
    Tarvel::Bootstrap* bootstrap = Tarvel::Bootstrap::Instance();
    data = bootstrap->Keep(std::make_unique<PlayerData>());
    bootstrap->itemsToInject.push_back(data);
  }
};

// The lines of a trace for one callback ("OnInit"), in order.
inline Trace Calls(const Trace& trace, const std::string& callback) {
  Trace out;
  std::string suffix = "." + callback;
  for (const std::string& line : trace)
    if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(line);
  return out;
}

inline void RegisterTestSystems() {
  RegisterFrameworkTypes();
  TypeRegistry& r = TypeRegistry::Instance();
  Tarvel::RegisterGameSystem<System<1>>(r, "TestSystem1");
  Tarvel::RegisterGameSystem<System<2>>(r, "TestSystem2");
  Tarvel::RegisterGameSystem<System<3>>(r, "TestSystem3");
  Tarvel::RegisterGameSystem<System<4>>(r, "TestSystem4");
  Tarvel::RegisterGameSystem<System<5>>(r, "TestSystem5");
  Tarvel::RegisterGameSystem<InitAndUpdateOnly>(r, "TestInitAndUpdateOnly");
  r.AddComponentType<TestPlayerDataInstaller>("TestPlayerDataInstaller");
}

inline EngineSettings TestSettings() { return test_support::OneStepPerFrame(); }

class FrameworkScene {
 public:
  // Declared before the engine, so they outlive every object that points at them.
  GameConfig config;
  WorkersConfig workers;
  TraderConfig trader;
  ResourcesConfig resources;
  PlayerConfig playerConfig;
  Trace trace;

  TestEngine engine;
  GameObject& root;
  Tarvel::Bootstrap& bootstrap;
  Tarvel::GameStateInstaller& stateInstaller;
  TestPlayerDataInstaller* playerInstaller;
  Tarvel::InjectionsInstaller& injections;

  // Everything is created inside one batch, so fields are set before Awake; Build() wakes it.
  explicit FrameworkScene(EngineSettings settings = TestSettings(), bool withPlayerData = true)
      : engine((RegisterTestSystems(), settings)),
        root((engine.BeginBatch(), engine.scene().CreateObject("Bootstrap"))),
        bootstrap(root.AddComponent<Tarvel::Bootstrap>()),
        stateInstaller(root.AddComponent<Tarvel::GameStateInstaller>()),
        playerInstaller(withPlayerData ? &root.AddComponent<TestPlayerDataInstaller>() : nullptr),
        injections(root.AddComponent<Tarvel::InjectionsInstaller>()) {
    bootstrap.config = &config;
    bootstrap.workers = &workers;
    bootstrap.trader = &trader;
    bootstrap.resources = &resources;
    bootstrap.playerConfig = &playerConfig;
  }

  Tarvel::GameStateComponent& AddState(Tarvel::GameStateID id, const std::string& name) {
    auto& state = engine.scene().CreateObject(name).AddComponent<Tarvel::GameStateComponent>();
    state.id = id;
    return state;
  }

  // A system on a new object below parent.
  template <class T>
  T& AddSystem(const std::string& name, Component& parent) {
    auto& system = engine.scene().CreateObject(name, &parent.transform()).AddComponent<T>();
    if constexpr (requires { system.trace; }) system.trace = &trace;
    return system;
  }

  void Launch(std::initializer_list<Tarvel::GameStateID> ids) {
    stateInstaller.useArray = true;
    stateInstaller.gameStatesOrder = ids;
  }

  void Build() {
    assert(!built_ && "Build wakes the scene once");
    built_ = true;
    engine.EndBatch();
  }
  void Frame() {
    assert(built_ && "call Build() before stepping frames");
    engine.Frames(1);
  }

 private:
  bool built_ = false;
};

}  // namespace framework_test
