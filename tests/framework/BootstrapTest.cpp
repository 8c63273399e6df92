// The Bootstrap's start sequence, the launch states and the per-frame dispatch to systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FrameworkScene.h"
#include "engine/Log.h"
#include "support/PrintCase.h"

namespace framework_test {
namespace {

using Tarvel::Bootstrap;
using Tarvel::GameStateID;

// Entries of the trace that start with a prefix, in order.
Trace Only(const Trace& trace, const std::string& prefix) {
  Trace out;
  // Searching backwards from position 0 can match only at index 0, so this is a starts-with test.
  // A line that holds the prefix further in is left out.
  for (const std::string& line : trace)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// Matches whole lines, unlike Only: counting "sys.OnUpdate" does not pick up "sys.OnFixedUpdate"
// or a longer name that begins the same way.
size_t Count(const Trace& trace, const std::string& line) {
  return static_cast<size_t>(std::count(trace.begin(), trace.end(), line));
}

TEST(Bootstrap, TwoLaunchStatesRunTheFirstThroughAndLeaveTheSecondCurrent) {
  FrameworkScene scene;
  auto& menu = scene.AddState(GameStateID::Menu, "MenuState");
  scene.AddSystem<System<1>>("menu", menu);
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<2>>("game", game);
  scene.Launch({GameStateID::Menu, GameStateID::Game});
  // Both listeners write into the trace the systems write to, so the order of events against
  // system callbacks can be compared below.
  scene.bootstrap.StateExitEvent.AddUnownedListener([&](GameStateID id) { scene.trace.push_back("exit " + EnumName(id)); });
  scene.bootstrap.StateEnterEvent.AddUnownedListener([&](GameStateID id) { scene.trace.push_back("enter " + EnumName(id)); });
  scene.Build();

  scene.Frame();

  // One OnGameStart from each of the two systems makes 2. The order between them is left open
  // here.
  EXPECT_EQ(Only(scene.trace, "menu.OnGameStart").size() + Only(scene.trace, "game.OnGameStart").size(), 2u);
  // Drops the game-start entries. From menu.OnInit on, the checks need at least eight entries:
  // seven compared as a block, then "enter Game" at index 7.
  Trace afterStart(std::find(scene.trace.begin(), scene.trace.end(), "menu.OnInit"), scene.trace.end());
  // Entering and leaving are not mirror images: on entry the system's OnStateEnter comes before
  // the enter event, on leaving the exit event comes before OnStateExit. Both launch states pass
  // through within the single frame above.
  EXPECT_EQ(Trace(afterStart.begin(), afterStart.begin() + 7),
            (Trace{"menu.OnInit", "menu.OnStateEnter", "enter Menu", "exit Menu", "menu.OnStateExit",
                   "game.OnInit", "game.OnStateEnter"}));
  EXPECT_EQ(afterStart[7], "enter Game");
  EXPECT_EQ(scene.bootstrap.GetCurrentGamestateID(), GameStateID::Game);
  EXPECT_EQ(scene.bootstrap.GetLastGamestateID(), GameStateID::Menu);
  EXPECT_TRUE(scene.bootstrap.gameStarted());

  // Without this the start sequence's menu entries would still be in the trace and the check for
  // none would fail.
  scene.trace.clear();
  scene.Frame();
  EXPECT_EQ(Only(scene.trace, "menu."), Trace{}) << "the first state is no longer current";
  EXPECT_EQ(Count(scene.trace, "game.OnUpdate"), 1u);
}

// Pause is declared but not launched, which separates the two passes: its system gets OnGameStart
// with all the others, but no OnInit, because that comes with the first entry into a state.
TEST(Bootstrap, GameStartReachesEveryStateBeforeAnyStateIsEntered) {
  FrameworkScene scene;
  auto& menu = scene.AddState(GameStateID::Menu, "MenuState");
  scene.AddSystem<System<1>>("menu", menu);
  auto& pause = scene.AddState(GameStateID::Pause, "PauseState");
  scene.AddSystem<System<2>>("pause", pause);
  scene.Launch({GameStateID::Menu});
  scene.Build();
  scene.Frame();
  EXPECT_EQ(Trace(scene.trace.begin(), scene.trace.begin() + 3),
            (Trace{"menu.OnGameStart", "pause.OnGameStart", "menu.OnInit"}));
  EXPECT_EQ(Only(scene.trace, "pause."), Trace{"pause.OnGameStart"})
      << "a state never entered is never inited";
}

// The first frame is used up by the start sequence: OnInit has run by its end, but no update
// callback has. Dispatch begins with the second frame.
TEST(Bootstrap, PerFrameCallbacksStartOnTheFrameAfterTheStartSequence) {
  FrameworkScene scene;
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<1>>("sys", game);
  scene.Launch({GameStateID::Game});
  scene.Build();

  scene.Frame();
  EXPECT_EQ(Count(scene.trace, "sys.OnUpdate"), 0u);
  EXPECT_EQ(Count(scene.trace, "sys.OnFixedUpdate"), 0u);
  EXPECT_EQ(Count(scene.trace, "sys.OnInit"), 1u);

  // Counts from 2 because the frame above was the first. The trace is cleared on each pass, so
  // every frame has to produce the three callbacks by itself.
  for (int frame = 2; frame <= 4; ++frame) {
    scene.trace.clear();
    scene.Frame();
    // The whole trace is compared, so this also demands exactly one fixed step per frame, ahead of
    // the update.
    EXPECT_EQ(scene.trace, (Trace{"sys.OnFixedUpdate", "sys.OnUpdate", "sys.OnLateUpdate"}))
        << "frame " << frame;
  }
  EXPECT_EQ(Count(scene.trace, "sys.OnCustomTick"), 0u) << "nothing drives the custom tick";
}

TEST(Bootstrap, ChangingToTheCurrentStateExitsAndEntersWithoutASecondInit) {
  FrameworkScene scene;
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<1>>("sys", game);
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();
  scene.trace.clear();

  // No frame runs between the call and the check: exit and enter happen inside ChangeGameState
  // itself. OnInit is absent because the state had its one init when it was launched.
  EXPECT_TRUE(scene.bootstrap.ChangeGameState(GameStateID::Game));
  EXPECT_EQ(scene.trace, (Trace{"sys.OnStateExit", "sys.OnStateEnter"}));
  // The state left and the state entered are the same one, so the last state is Game as well as
  // the current one.
  EXPECT_EQ(scene.bootstrap.GetLastGamestateID(), GameStateID::Game);
}

TEST(Bootstrap, ChangingToAnUndeclaredStateRunsTheExitAndKeepsTheCurrentState) {
  FrameworkScene scene;
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<1>>("sys", game);
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();
  scene.trace.clear();

  LogCapture log;
  // No state object was added for Shop. The exit callbacks run before the change fails, so Game
  // stays current although its system has seen OnStateExit and gets no matching OnStateEnter.
  EXPECT_FALSE(scene.bootstrap.ChangeGameState(GameStateID::Shop));
  EXPECT_TRUE(log.Contains("Shop", LogLevel::Error));
  EXPECT_EQ(scene.trace, Trace{"sys.OnStateExit"});
  EXPECT_EQ(scene.bootstrap.GetCurrentGamestateID(), GameStateID::Game);
}

// An ordinary component at the default order, for the phase order against the Bootstrap.
class Ordinary : public Component {
 public:
  // Borrowed from the scene, not owned. It has to be set before the first frame, as the callbacks
  // use it without a null check.
  Trace* trace = nullptr;
  void Start() override { trace->push_back("ordinary.Start"); }
  void Update() override { trace->push_back("ordinary.Update"); }
  void LateUpdate() override { trace->push_back("ordinary.LateUpdate"); }
  void FixedUpdate() override { trace->push_back("ordinary.FixedUpdate"); }
};

// The ordinary component writes to the same trace as the Bootstrap's system, so one list shows who
// ran first in each phase.
TEST(Bootstrap, RunsAfterOrdinaryComponentsInEveryPhase) {
  static_assert(Bootstrap::kExecutionOrder == 500);
  FrameworkScene scene;
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<1>>("sys", game);
  scene.Launch({GameStateID::Game});
  // Created after the Bootstrap: creation order alone would put it later.
  scene.engine.scene().CreateObject("Ordinary").AddComponent<Ordinary>().trace = &scene.trace;
  scene.Build();

  scene.Frame();
  EXPECT_EQ(scene.trace.front(), "ordinary.Start") << "the start sequence runs after ordinary Starts";
  scene.trace.clear();
  scene.Frame();
  // Each phase finishes for all components before the next begins; the execution order only sorts
  // within a phase. Hence the pairs: ordinary first, then the system the Bootstrap calls.
  EXPECT_EQ(scene.trace, (Trace{"ordinary.FixedUpdate", "sys.OnFixedUpdate", "ordinary.Update",
                                "sys.OnUpdate", "ordinary.LateUpdate", "sys.OnLateUpdate"}));
}

TEST(Bootstrap, SharedRecordsAreTheInjectedObjectsOfExactlyTheirClasses) {
  // A record of a class derived from PlayerData is injected, but is not the Bootstrap's record.
  class SpecialPlayerData : public PlayerData {};
  class EarlyInstaller : public Tarvel::Installer {
   public:
    // Held by value, so the pointer handed to the Bootstrap stays valid as long as this component
    // lives.
    SpecialPlayerData special;
    // Puts this installer ahead of the scene's player installer, so the derived record comes first
    // in the list and the plain PlayerData after it.
    int32_t Order() const override { return 0; }
    void Process() override { Bootstrap::Instance()->itemsToInject.push_back(&special); }
  };
  FrameworkScene scene;
  auto& early = scene.root.AddComponent<EarlyInstaller>();
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  auto& sys = scene.AddSystem<System<1>>("sys", game);
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();

  ASSERT_NE(scene.bootstrap.PlayerData(), nullptr);
  // The derived record is first in the list, so a lookup that accepted derived classes would
  // return it. Field injection does accept it, but the plain record is injected later and
  // overwrites it.
  EXPECT_EQ(scene.bootstrap.PlayerData(), scene.playerInstaller->data);
  EXPECT_NE(scene.bootstrap.PlayerData(), &early.special);
  EXPECT_EQ(sys.injectedPlayer(), scene.playerInstaller->data) << "the later record wins the field";
  ASSERT_NE(scene.bootstrap.GameData(), nullptr);
  EXPECT_EQ(sys.injectedGame(), scene.bootstrap.GameData());
  EXPECT_EQ(scene.bootstrap.GetSystem<System<1>>(), &sys);
  EXPECT_EQ(scene.bootstrap.GetSystem<System<2>>(), nullptr);
}

// Each case breaks a working scene in one way; the start sequence must stop with an error and
// no state may be entered.
struct SetupErrorCase : test_support::NamedCase {
  // Goes to the scene's constructor, so the missing record is a separate flag and not something
  // breakScene does afterwards.
  bool withPlayerData;
  // Runs after the working setup and before Build, so it can add states and systems, clear a
  // config or replace the launch list.
  std::function<void(FrameworkScene&)> breakScene;
  const char* error;
  bool gameStartRuns;  // whether the failing step comes after the game-start pass
};

class BootstrapSetupError : public ::testing::TestWithParam<SetupErrorCase> {};

TEST_P(BootstrapSetupError, StopsTheStartSequenceWithAnError) {
  const SetupErrorCase& c = GetParam();
  FrameworkScene scene(TestSettings(), c.withPlayerData);
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<1>>("sys", game);
  scene.Launch({GameStateID::Game});
  c.breakScene(scene);
  // Capturing starts before Build, so errors logged while building count as well as those from the
  // frames.
  LogCapture log;
  scene.Build();
  scene.Frame();
  // A second frame shows that the failure lasts: the start is not tried again and no update
  // reaches the system.
  scene.Frame();

  EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.name;
  EXPECT_TRUE(log.Contains("The game does not start", LogLevel::Error)) << c.name;
  EXPECT_TRUE(scene.bootstrap.setupFailed());
  EXPECT_FALSE(scene.bootstrap.gameStarted());
  // Read directly, because GetCurrentGamestateID answers Loading and logs an error when no state
  // has been entered.
  EXPECT_EQ(scene.bootstrap.currentState, nullptr);
  EXPECT_EQ(Count(scene.trace, "sys.OnGameStart"), c.gameStartRuns ? 1u : 0u) << c.name;
  EXPECT_EQ(Count(scene.trace, "sys.OnInit"), 0u) << c.name;
  EXPECT_EQ(Count(scene.trace, "sys.OnUpdate"), 0u) << c.name;
}

// Only the last case expects the game-start pass to have run: launch states are entered after it,
// so an undeclared one is noticed late. The other five are caught before any system is called.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootstrapSetupError,
    ::testing::Values(
        SetupErrorCase{"NoPlayerData", false, [](FrameworkScene&) {}, "no PlayerData was loaded", false},
        SetupErrorCase{"ConfigMissing", true, [](FrameworkScene& s) { s.bootstrap.trader = nullptr; },
                       "'trader' (TraderConfig) is not set", false},
        SetupErrorCase{"TwoSystemsOfOneClass", true,
                       [](FrameworkScene& s) {
                         // The second system sits in a different state, so the case shows that a
                         // class must be unique across all states, not just within one.
                         auto& other = s.AddState(GameStateID::Pause, "PauseState");
                         s.AddSystem<System<1>>("again", other);
                       },
                       "Two active game systems of class TestSystem1", false},
        SetupErrorCase{"StateDeclaredTwice", true,
                       [](FrameworkScene& s) { s.AddState(GameStateID::Game, "GameAgain"); },
                       "the game state Game is declared twice", false},
        SetupErrorCase{"UnknownAdditionalState", true,
                       [](FrameworkScene& s) {
                         auto* game =
                             s.engine.scene().Find("GameState")->GetComponent<Tarvel::GameStateComponent>();
                         game->useAdditionalStates = true;
                         game->additionalStatesInTheEnd = {GameStateID::Result};
                       },
                       "names the additional state Result", false},
        SetupErrorCase{"UnknownLaunchState", true, [](FrameworkScene& s) { s.Launch({GameStateID::Shop}); },
                       "the launch state Shop could not be entered", true}),
    test_support::CaseName());

// Build without a frame leaves the start sequence unrun. Loading is only the fallback answer here,
// so the logged errors are what tell it from a real state.
TEST(Bootstrap, StateQueriesBeforeAnyChangeAreErrors) {
  FrameworkScene scene;
  scene.Build();
  LogCapture log;
  EXPECT_EQ(scene.bootstrap.GetCurrentGamestateID(), GameStateID::Loading);
  EXPECT_EQ(scene.bootstrap.GetLastGamestateID(), GameStateID::Loading);
  EXPECT_TRUE(log.Contains("GetCurrentGamestateID: no game state has been entered yet", LogLevel::Error));
  EXPECT_TRUE(log.Contains("GetLastGamestateID: no game state has been left yet", LogLevel::Error));
}

TEST(Bootstrap, GameRestartEndsTheGameSavesAndLoadsTheScene) {
  // Declared before the scene because the loader keeps a reference to it and must not outlive it.
  std::vector<int> loaded;
  EngineSettings settings = TestSettings();
  settings.sceneLoader = [&](Engine&, int index) { loaded.push_back(index); };
  FrameworkScene scene(settings);
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<1>>("sys", game);
  auto& pause = scene.AddState(GameStateID::Pause, "PauseState");
  scene.AddSystem<System<2>>("pause", pause);
  scene.Launch({GameStateID::Game});
  scene.bootstrap.EventSave.AddUnownedListener([&] { scene.trace.push_back("save"); });
  scene.Build();
  scene.Frame();
  scene.trace.clear();

  scene.bootstrap.SaveGame();
  EXPECT_EQ(scene.trace, Trace{"save"});
  scene.trace.clear();
  scene.bootstrap.GameRestart(0);
  // Ending the game reaches Pause too, although it was never entered. The save comes after every
  // OnGameEnd, so what systems change there happens before the save listeners run.
  EXPECT_EQ(scene.trace, (Trace{"sys.OnGameEnd", "pause.OnGameEnd", "save"}));
  EXPECT_TRUE(loaded.empty()) << "the scene loads at the end of the frame";
  scene.Frame();
  EXPECT_EQ(loaded, std::vector<int>{0});
}

TEST(Bootstrap, AnInstallersSubscriptionsGoWithTheInstaller) {
  FrameworkScene scene;
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<1>>("sys", game);
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();
  // Makes the last check meaningful: without a subscriber to begin with, it would pass even if
  // nothing were removed.
  ASSERT_TRUE(scene.bootstrap.GamePreStartEvent.HasSubscribers()) << "the injections installer listens";
  // Takes effect within the call, so no frame is needed before the subscription is checked.
  scene.engine.DestroyImmediate(scene.injections);
  EXPECT_FALSE(scene.bootstrap.GamePreStartEvent.HasSubscribers())
      << "made while the Bootstrap ran the installers, yet owned by the installer itself";
}

}  // namespace
}  // namespace framework_test
