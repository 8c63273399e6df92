// GameStateInstaller and GameStateComponent: building the states from the scene's declarations:
// which systems a state collects, the shared states' order, what stays outside every state, and
// the check of each state's list against the systems' declared order.
#include <gtest/gtest.h>

#include "FrameworkScene.h"
#include "engine/Log.h"

namespace framework_test {
namespace {

using Tarvel::GameStateComponent;
using Tarvel::GameStateID;

// Maps a state's systems to the names of the objects they sit on, in list order, so one comparison
// checks both membership and order. Systems are held by interface, hence the cast across to
// Component. Its result is used unchecked, so the list must hold live components.
std::vector<std::string> Names(const Tarvel::GameState& state) {
  std::vector<std::string> names;
  for (const auto& s : state.Systems) names.push_back(dynamic_cast<Component*>(s.get())->gameObject().name);
  return names;
}

// The walk takes the state's own object first, then a, then a's child a1, then b. Deactivating
// hidden also cuts off belowHidden, which is active itself but sits under an inactive parent.
TEST(GameStateInstaller, CollectsTheFirstSystemOfEachActiveObjectDepthFirst) {
  FrameworkScene scene;
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.root.AddComponent<System<5>>();                     // outside the state's hierarchy
  auto& own = game.gameObject().AddComponent<System<1>>();  // on the state's own node
  own.trace = &scene.trace;
  auto& a = scene.AddSystem<System<2>>("a", game);
  scene.AddSystem<System<3>>("a1", a);
  auto& hidden = scene.AddSystem<System<4>>("hidden", game);
  hidden.gameObject().SetActive(false);
  scene.AddSystem<InitAndUpdateOnly>("belowHidden", hidden);
  auto& b = scene.AddSystem<InitAndUpdateOnly>("b", game);
  b.gameObject().AddComponent<System<4>>();  // a second system on one object is not collected
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();

  ASSERT_TRUE(game.state);
  EXPECT_EQ(Names(*game.state), (std::vector<std::string>{"GameState", "a", "a1", "b"}));
  // These are the registered class names, not object names, in the same order as the systems.
  // TestSystem5 is missing because it sits on the root, and TestSystem4 is missing twice over:
  // once under the hidden object and once as b's second system.
  EXPECT_EQ(game.systemNames,
            (std::vector<std::string>{"TestSystem1", "TestSystem2", "TestSystem3", "TestInitAndUpdateOnly"}));
  EXPECT_EQ(game.GetState(), game.state) << "GetState returns the built state";
}

// Game's running list becomes pause, game, menu: the beginning states, its own systems, then the
// end states. Only Game is launched, yet the game-start pass covers all three states in
// declaration order, so the five OnGameStart calls split into Menu's menu, Game's pause, game,
// menu, and Pause's pause.
TEST(GameStateInstaller, AdditionalStatesRunBeforeAndAfterTheStatesOwnSystems) {
  FrameworkScene scene;
  auto& menu = scene.AddState(GameStateID::Menu, "MenuState");
  scene.AddSystem<System<1>>("menu", menu);
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<2>>("game", game);
  auto& pause = scene.AddState(GameStateID::Pause, "PauseState");
  scene.AddSystem<System<3>>("pause", pause);
  game.useAdditionalStates = true;
  game.additionalStatesInTheBegining = {GameStateID::Pause};
  game.additionalStatesInTheEnd = {GameStateID::Menu};
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();

  EXPECT_EQ(Calls(scene.trace, "OnInit"), (Trace{"pause.OnInit", "game.OnInit", "menu.OnInit"}));
  EXPECT_EQ(Calls(scene.trace, "OnStateEnter"),
            (Trace{"pause.OnStateEnter", "game.OnStateEnter", "menu.OnStateEnter"}));
  // Every state runs its game-start pass, so a shared system hears it once per including state.
  EXPECT_EQ(Calls(scene.trace, "OnGameStart"),
            (Trace{"menu.OnGameStart", "pause.OnGameStart", "game.OnGameStart", "menu.OnGameStart",
                   "pause.OnGameStart"}));
  // Drops what the first frame recorded, so the update order below comes from one complete frame.
  scene.trace.clear();
  scene.Frame();
  EXPECT_EQ(Calls(scene.trace, "OnUpdate"), (Trace{"pause.OnUpdate", "game.OnUpdate", "menu.OnUpdate"}));
  // Game runs three systems, but the shared ones are not written back: Menu's own list still holds
  // just its single system.
  EXPECT_EQ(scene.engine.scene().Find("MenuState")->GetComponent<GameStateComponent>()->state->Systems.size(),
            1u)
      << "a state's own Systems are unchanged by sharing";
}

// Launching both states enters Game and then Pause within the first frame. Game's entry inits menu
// and game; Pause's entry inits game again and then pause, because the init flag belongs to the
// state and not to the system. That gives four OnInit calls for three systems, so a shared
// system's OnInit has to tolerate being repeated.
TEST(GameStateInstaller, SharingIsOneLevelDeepAndASharedSystemIsInitedPerState) {
  FrameworkScene scene;
  auto& menu = scene.AddState(GameStateID::Menu, "MenuState");
  scene.AddSystem<System<1>>("menu", menu);
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  scene.AddSystem<System<2>>("game", game);
  auto& pause = scene.AddState(GameStateID::Pause, "PauseState");
  scene.AddSystem<System<3>>("pause", pause);
  game.useAdditionalStates = true;
  game.additionalStatesInTheBegining = {GameStateID::Menu};
  pause.useAdditionalStates = true;
  pause.additionalStatesInTheBegining = {GameStateID::Game};  // Game's own systems only
  scene.Launch({GameStateID::Game, GameStateID::Pause});
  scene.Build();
  scene.Frame();
  EXPECT_EQ(Calls(scene.trace, "OnInit"),
            (Trace{"menu.OnInit", "game.OnInit", "game.OnInit", "pause.OnInit"}))
      << "a shared system is inited at the first entry of each state that includes it";
  scene.trace.clear();
  scene.Frame();
  // Pause is the current state by now, so this is its list alone: Game's own system followed by
  // Pause's.
  EXPECT_EQ(Calls(scene.trace, "OnUpdate"), (Trace{"game.OnUpdate", "pause.OnUpdate"}))
      << "menu is not reached through Game";
}

TEST(GameStateInstaller, ASingleFirstStateIsLaunchedWhenTheArrayIsOff) {
  FrameworkScene scene;
  auto& menu = scene.AddState(GameStateID::Menu, "MenuState");
  scene.AddSystem<System<1>>("menu", menu);
  scene.AddState(GameStateID::Game, "GameState");
  scene.stateInstaller.useArray = false;
  scene.stateInstaller.firstGameState = GameStateID::Menu;
  // Names a different state from firstGameState, so reading the array despite the switch would
  // launch Game and fail the checks below.
  scene.stateInstaller.gameStatesOrder = {GameStateID::Game};
  scene.Build();
  scene.Frame();
  EXPECT_EQ(scene.bootstrap.launchStates, std::vector<GameStateID>{GameStateID::Menu});
  EXPECT_EQ(scene.bootstrap.GetCurrentGamestateID(), GameStateID::Menu);
  EXPECT_EQ(scene.bootstrap.fsm, scene.stateInstaller.fsm);
  // Both declared states are in the machine although just one is launched; the launch choice does
  // not filter which states are built.
  EXPECT_EQ(scene.bootstrap.fsm->GetAllStates().size(), 2u);
}

// Injection and state membership are separate. The system under the bootstrap object is active, so
// it gets its player and is the one entry in bootstrap.systems, but no state lists it and no
// callback reaches it. The inactive one lies inside a state's hierarchy and still gets neither.
TEST(GameStateInstaller, SystemsOutsideStatesAreInjectedButNeverCalledAndInactiveOnesAreNeither) {
  FrameworkScene scene;
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  auto& outside = scene.AddSystem<System<1>>("outside", scene.bootstrap);
  auto& inactive = scene.AddSystem<System<2>>("inactive", game);
  inactive.gameObject().SetActive(false);
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();
  // A second frame is needed because per-frame callbacks start one frame late; an empty trace
  // after a single frame would not rule out OnUpdate.
  scene.Frame();

  EXPECT_TRUE(scene.trace.empty());
  EXPECT_NE(outside.injectedPlayer(), nullptr);
  EXPECT_EQ(inactive.injectedPlayer(), nullptr);
  EXPECT_EQ(scene.bootstrap.systems.size(), 1u);
}

// A loader and a reader that must come after it (as the level's finishing step and the systems
// that read what it fills).
class OrderLoader : public RecordingSystem {};
// The relation is declared on the follower alone; the loader knows nothing of its readers.
// Recording base classes let the tests see whether either one was inited.
class OrderReader : public RecordingSystem {
 public:
  using ComesAfter = Tarvel::After<OrderLoader>;
};

// Must run before the scene is built, since registration is what records ComesAfter for the check.
// Several scenes in this process call it, so registering the same class again has to be harmless.
void RegisterOrderSystems() {
  Tarvel::RegisterGameSystem<OrderLoader>(TypeRegistry::Instance(), "OrderLoader");
  Tarvel::RegisterGameSystem<OrderReader>(TypeRegistry::Instance(), "OrderReader");
}

TEST(GameStateInstaller, ASystemListedAboveOneItMustFollowStopsTheStartUpWithTheFix) {
  FrameworkScene scene;
  RegisterOrderSystems();
  auto& game = scene.AddState(GameStateID::Game, "GameState");
  // Unrelated to the pair and correctly placed. Its missing OnInit later shows that one fault
  // stops the whole start-up, not just the two systems involved.
  scene.AddSystem<System<1>>("first", game);
  scene.AddSystem<OrderReader>("reader", game);
  scene.AddSystem<OrderLoader>("loader", game);
  scene.Launch({GameStateID::Game});
  // Has to exist before the build and the first frame so that the error is captured.
  LogCapture log;
  scene.Build();
  scene.Frame();

  EXPECT_TRUE(log.Contains("GameStateInstaller: the game state Game lists OrderReader (on 'reader') above "
                           "OrderLoader (on 'loader'), but OrderReader must come after OrderLoader; move "
                           "'reader' below 'loader' in the scene",
                           LogLevel::Error));
  EXPECT_TRUE(scene.bootstrap.setupFailed());
  EXPECT_FALSE(scene.bootstrap.gameStarted());
  EXPECT_EQ(scene.bootstrap.fsm, nullptr) << "the states are not handed over";
  EXPECT_TRUE(Calls(scene.trace, "OnInit").empty()) << "no system ran with the wrong order";
}

TEST(GameStateInstaller, TheOrderBindsTheListAStateRunsSharedStatesIncluded) {
  // In two states of their own the two never run together: nothing to check.
  {
    FrameworkScene scene;
    RegisterOrderSystems();
    scene.AddSystem<OrderReader>("reader", scene.AddState(GameStateID::Menu, "MenuState"));
    scene.AddSystem<OrderLoader>("loader", scene.AddState(GameStateID::Game, "GameState"));
    scene.Launch({GameStateID::Menu, GameStateID::Game});
    LogCapture log;
    scene.Build();
    scene.Frame();
    // Reader is inited before loader here, the very order the relation forbids within one list,
    // and nothing is reported because the check looks at each state's list and not at the launch
    // sequence.
    EXPECT_FALSE(log.Contains("must come after"));
    EXPECT_TRUE(scene.bootstrap.gameStarted());
    EXPECT_EQ(Calls(scene.trace, "OnInit"), (Trace{"reader.OnInit", "loader.OnInit"}));
  }
  // Game runs Menu's systems first, so the reader comes before the loader.
  {
    FrameworkScene scene;
    RegisterOrderSystems();
    scene.AddSystem<OrderReader>("reader", scene.AddState(GameStateID::Menu, "MenuState"));
    auto& game = scene.AddState(GameStateID::Game, "GameState");
    scene.AddSystem<OrderLoader>("loader", game);
    game.useAdditionalStates = true;
    // Neither state breaks the rule with its own systems; the fault appears only in Game's
    // combined list, reader then loader.
    game.additionalStatesInTheBegining = {GameStateID::Menu};
    scene.Launch({GameStateID::Game});
    LogCapture log;
    scene.Build();
    scene.Frame();
    // The advice differs from the single-state message: reordering objects inside either state
    // cannot change which state's systems run first, so it points at the additional states
    // instead.
    EXPECT_TRUE(log.Contains("the game state Game lists OrderReader (on 'reader') above OrderLoader (on "
                             "'loader'), but OrderReader must come after OrderLoader; 'reader' comes from the "
                             "state Menu: change the additional states of 'GameState' so that Menu runs after Game",
                             LogLevel::Error));
    EXPECT_FALSE(scene.bootstrap.gameStarted());
    EXPECT_TRUE(Calls(scene.trace, "OnInit").empty());
  }
}

}  // namespace
}  // namespace framework_test
