// A game state's callback arrays: membership by override, order, the one-frame-late per-frame
// arrays, and the enter/exit/init rules.
#include <gtest/gtest.h>

#include "FrameworkScene.h"
#include "engine/Log.h"
#include "framework/GameState.h"

namespace framework_test {
namespace {

using Tarvel::GameState;
using Tarvel::GameStateID;
using Tarvel::IGameSystem;

// Overrides OnStateExit in a base between the concrete class and GameSystem.
class ExitingBase : public Tarvel::GameSystem {
 public:
  int exits = 0;
  void OnStateExit() override { ++exits; }
};
// Declares no override of its own, so it lands in the exit array only if the callback mask takes
// inherited overrides into account.
class ExitingDerived : public ExitingBase {};
// Never passed to RegisterGameSystem by these tests, which leaves a state without a recorded mask
// for it.
class NotRegistered : public Tarvel::GameSystem {
 public:
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

using namespace Tarvel;
// The mask has a bit per callback and is computed at compile time, so a wrong membership rule
// breaks the build before a test runs.
static_assert(CallbacksOf<InitAndUpdateOnly>() == (kOnInit | kOnUpdate));
static_assert(CallbacksOf<ExitingDerived>() == kOnStateExit, "an override in a base counts");
static_assert(CallbacksOf<RecordingSystem>() == kAllSystemCallbacks);
static_assert(CallbacksOf<Tarvel::GameSystem>() == 0);

// Compares by identity, so two systems of the same class are not confused.
bool Holds(const std::vector<Ref<IGameSystem>>& list, const IGameSystem* system) {
  for (const auto& s : list)
    if (s.get() == system) return true;
  return false;
}

// Registers the classes before a test can construct a state, because a state looks up each
// system's mask when it is built. The states made here are driven by hand; the engine's tick only
// runs their posted work.
class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() {
    RegisterTestSystems();
    RegisterGameSystem<ExitingDerived>(TypeRegistry::Instance(), "TestExitingDerived");
  }
  template <class T>
  T& Add(const std::string& name) {
    auto& system = engine.scene().CreateObject(name).AddComponent<T>();
    // Wires the trace only into classes that have such a member. Classes that keep their own
    // counters, such as ExitingDerived, compile without one.
    if constexpr (requires { system.trace; }) system.trace = &trace;
    return system;
  }
  Engine engine{TestSettings()};
  Trace trace;
};

TEST_F(GameStateTest, ASystemIsInTheArraysOfTheCallbacksItsClassOverridesOnly) {
  auto& partial = Add<InitAndUpdateOnly>("partial");
  auto& exiting = Add<ExitingDerived>("exiting");
  auto& full = Add<System<1>>("full");
  GameState state(GameStateID::Game, {&partial, &exiting, &full});
  engine.Tick(0.02f);  // completes the per-frame arrays
  const GameState::Data& d = state.data();

  EXPECT_TRUE(Holds(d.InitingSystems, &partial));
  EXPECT_TRUE(Holds(d.UpdatingSystems, &partial));
  for (const auto* list :
       {&d.StartingSystems, &d.StateEnteringSystems, &d.LateUpdatingSystems, &d.FixedUpdatingSystems,
        &d.TickingSystems, &d.StateExitingSystems, &d.GameEndingSystems})
    EXPECT_FALSE(Holds(*list, &partial));
  // The two are exiting and full; partial overrides neither exit nor enter callbacks.
  EXPECT_EQ(d.StateExitingSystems.size(), 2u);
  EXPECT_TRUE(Holds(d.StateExitingSystems, &exiting));
  EXPECT_EQ(d.InitingSystems.size(), 2u);
  EXPECT_EQ(d.InitingSystems[0].get(), &partial) << "members keep the list's order";
  EXPECT_EQ(d.InitingSystems[1].get(), &full);

  state.EnterState(GameStateID::Game);
  state.ExitState(GameStateID::Game);
  // exiting is absent because it has no trace; its own counter is checked next.
  EXPECT_EQ(trace, (Trace{"partial.OnInit", "full.OnInit", "full.OnStateEnter", "full.OnStateExit"}));
  EXPECT_EQ(exiting.exits, 1);
}

// Construction fills the one-shot arrays and posts the rest as work. An update before the tick
// therefore calls nothing, while the same update after it reaches the system.
TEST_F(GameStateTest, PerFrameArraysAreCompletedByTheNextPostedWork) {
  auto& sys = Add<System<1>>("sys");
  GameState state(GameStateID::Game, {&sys});
  EXPECT_EQ(state.data().InitingSystems.size(), 1u) << "the one-shot arrays are ready at once";
  EXPECT_TRUE(state.data().UpdatingSystems.empty());
  state.Update();
  EXPECT_TRUE(trace.empty());

  engine.Tick(0.02f);
  state.Update();
  state.LateUpdate();
  state.FixedUpdate();
  state.CustomTick();
  EXPECT_EQ(trace, (Trace{"sys.OnUpdate", "sys.OnLateUpdate", "sys.OnFixedUpdate", "sys.OnCustomTick"}));

  trace.clear();
  // Empty lists add no systems, but the call still rebuilds the arrays, so the per-frame ones have
  // to wait for another tick.
  state.ContactStates({}, {});
  state.Update();
  EXPECT_TRUE(trace.empty()) << "a rebuild empties the per-frame arrays until the next posted work";
  engine.Tick(0.02f);
  state.Update();
  EXPECT_EQ(trace, Trace{"sys.OnUpdate"});
}

// Calls with Menu's id are ignored and do not use up the init. With Game's own id, enter, exit,
// enter gives one OnInit but two OnStateEnter calls.
TEST_F(GameStateTest, EnterAndExitActOnTheStatesOwnIdAndInitRunsOnce) {
  auto& sys = Add<System<1>>("sys");
  GameState state(GameStateID::Game, {&sys});
  state.EnterState(GameStateID::Menu);
  state.ExitState(GameStateID::Menu);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(state.isInited);

  state.EnterState(GameStateID::Game);
  state.ExitState(GameStateID::Game);
  state.EnterState(GameStateID::Game);
  EXPECT_EQ(trace, (Trace{"sys.OnInit", "sys.OnStateEnter", "sys.OnStateExit", "sys.OnStateEnter"}));
  EXPECT_TRUE(state.isInited);
}

// Duplicates are kept, not merged, so listing a system twice doubles its work in each pass.
TEST_F(GameStateTest, ASystemListedTwiceIsCalledTwiceAndAnEmptyStateDispatchesNothing) {
  auto& sys = Add<System<1>>("sys");
  GameState twice(GameStateID::Game, {&sys, &sys});
  GameState empty(GameStateID::Menu, {});
  engine.Tick(0.02f);
  twice.Update();
  EXPECT_EQ(trace, (Trace{"sys.OnUpdate", "sys.OnUpdate"}));

  const GameState::Data& d = empty.data();
  EXPECT_TRUE(d.StartingSystems.empty() && d.InitingSystems.empty() && d.UpdatingSystems.empty() &&
              d.StateExitingSystems.empty() && d.GameEndingSystems.empty());
  empty.EnterState(GameStateID::Menu);
  // Entering marks the state as inited even with no system to init.
  EXPECT_TRUE(empty.isInited);
}

TEST_F(GameStateTest, ADestroyedSystemIsSkipped) {
  auto& gone = Add<System<1>>("gone");
  auto& kept = Add<System<2>>("kept");
  GameState state(GameStateID::Game, {&gone, &kept});
  engine.Tick(0.02f);
  // Destroyed after the tick has completed the arrays, so the dead entry must be skipped when
  // calling, not when building.
  engine.DestroyImmediate(gone.gameObject());
  state.Update();
  EXPECT_EQ(trace, Trace{"kept.OnUpdate"});
}

TEST_F(GameStateTest, AnUnregisteredClassIsReportedAndGetsEveryCallback) {
  auto& sys = Add<NotRegistered>("stray");
  LogCapture log;
  GameState state(GameStateID::Game, {&sys});
  EXPECT_TRUE(log.Contains("is not registered with RegisterGameSystem", LogLevel::Error));
  EXPECT_TRUE(log.Contains("'stray'", LogLevel::Error));
  engine.Tick(0.02f);
  state.Update();
  EXPECT_EQ(sys.updates, 1);
  // The class overrides OnUpdate alone, yet it sits in the exit array too: without a mask the
  // state falls back to full membership, so no override is missed.
  EXPECT_EQ(state.data().StateExitingSystems.size(), 1u);
}

struct SignalPing : Signal<> {};

// Subscribes while its state is inited, naming itself as the owner.
class Listener : public Tarvel::GameSystem {
 public:
  int pings = 0;
  // The callback captures this, so it must not outlive the system. Passing the system as owner
  // ties the two lifetimes together without an explicit removal.
  void OnInit() override { Signals::Get<SignalPing>().AddListener(*this, [this] { ++pings; }); }
};

TEST_F(GameStateTest, ASystemsListenerGoesWithTheSystem) {
  RegisterGameSystem<Listener>(TypeRegistry::Instance(), "TestListener");
  auto& listener = Add<Listener>("listener");
  GameState state(GameStateID::Game, {&listener});
  // Entering runs OnInit, which subscribes. No tick is needed, as the init array is ready at once.
  state.EnterState(GameStateID::Game);
  Signals::Get<SignalPing>().Dispatch();
  EXPECT_EQ(listener.pings, 1);
  engine.DestroyImmediate(listener.gameObject());
  Signals::Get<SignalPing>().Dispatch();  // must not reach the destroyed system
  // Zero listeners shows the entry was removed, not merely skipped. The pings counter cannot be
  // read any more, since it went with the system.
  EXPECT_EQ(Signals::Get<SignalPing>().listenerCount(), 0u);
}

}  // namespace
}  // namespace framework_test
