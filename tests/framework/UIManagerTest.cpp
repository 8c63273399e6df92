// The screen registry: registration by class, injection, and opening and closing with states.
#include <gtest/gtest.h>

#include "FrameworkScene.h"
#include "engine/Log.h"
#include "framework/GameSystemWithScreen.h"
#include "framework/GameUIScreen.h"
#include "framework/UIManager.h"
#include "framework/UIScreen.h"

namespace framework_test {
namespace {

using Tarvel::GameStateID;
using Tarvel::UIManager;
using Tarvel::UIScreen;

// Screens are followed from the scene hierarchy into UIManager's static registry and on to their
// panels opening and closing. The fixture puts a UIManager on a canvas and AddScreen hangs screens
// below it; each test then adds its states, calls Launch, Build and Frame in that order, and looks
// at the panels. Lookup goes by a screen's own class, which is why the tests need several empty
// subclasses.
class MenuScreen : public UIScreen {
 public:
  int subscribed = 0;
  void Subscribe() override { ++subscribed; }
};
class HudScreen : public UIScreen {};
class SettingsScreen : public UIScreen {};
class ShopScreen : public UIScreen {};  // never placed in the scene

// Sees the HUD screen by injection, and whether its panel is shown when the state is entered.
class HudSystem : public Tarvel::GameSystemWithScreen<HudScreen> {
 public:
  HudScreen* injected() const { return screen.get(); }
  // Starts true so that the test expecting false also fails when OnStateEnter is never called.
  bool panelShownAtEnter = true;
  void OnStateEnter() override { panelShownAtEnter = screen && screen->screen->activeSelf(); }
};
// Asks for the base class, so the screen it receives shows whether plain UIScreen objects are
// among the candidates.
class AnyScreenSystem : public Tarvel::GameSystemWithScreen<UIScreen> {
 public:
  UIScreen* injected() const { return screen.get(); }
};

class UIManagerTest : public ::testing::Test {
 protected:
  UIManagerTest() {
    // The constructor runs for each test, so these names are registered repeatedly within one
    // process.
    Tarvel::RegisterGameSystem<HudSystem>(TypeRegistry::Instance(), "TestHudSystem");
    Tarvel::RegisterGameSystem<AnyScreenSystem>(TypeRegistry::Instance(), "TestAnyScreenSystem");
    canvas.AddComponent<UIManager>();
  }
  // A screen on its own object with its panel as first child, open as authored.
  template <class T>
  T& AddScreen(const std::string& name, std::vector<GameStateID> states) {
    GameObject& object = scene.engine.scene().CreateObject(name, &canvas.transform());
    // The panel is created before the screen component, so the first child already exists whenever
    // the screen looks for it.
    scene.engine.scene().CreateObject(name + "Panel", &object.transform());
    auto& screen = object.AddComponent<T>();
    // The emptiness test has to come before the move on the next line, which leaves the list's
    // content unspecified. An empty list gives a screen that no state opens.
    screen.shouldOpenWithState = !states.empty();
    screen.statesToOpenWith = std::move(states);
    return screen;
  }
  // A missing panel and a hidden one both give false, so a false result alone does not prove that
  // a panel was found.
  static bool Shown(const UIScreen& screen) { return screen.screen && screen.screen->activeSelf(); }

  // Must stay above canvas, whose initializer already uses this engine; members are built in
  // declaration order.
  FrameworkScene scene;
  GameObject& canvas = scene.engine.scene().CreateObject("Canvas");
};

TEST_F(UIManagerTest, ScreensCloseOnStateExitAndOpenWithTheirStates) {
  auto& menu = AddScreen<MenuScreen>("Menu", {GameStateID::Menu});
  auto& hud = AddScreen<HudScreen>("Hud", {GameStateID::Game});
  auto& plain = AddScreen<UIScreen>("Plain", {GameStateID::Game});
  auto& settings = AddScreen<SettingsScreen>("Settings", {});
  scene.AddSystem<System<1>>("menuSys", scene.AddState(GameStateID::Menu, "MenuState"));
  auto& hudSystem = scene.AddSystem<HudSystem>("hudSys", scene.AddState(GameStateID::Game, "GameState"));
  // A single Frame carries the launch through Menu and on into Game, so the checks below see both
  // the exit of the first state and the entry of the second.
  scene.Launch({GameStateID::Menu, GameStateID::Game});
  scene.Build();
  scene.Frame();

  EXPECT_FALSE(Shown(menu)) << "closed when Menu was left";
  EXPECT_TRUE(Shown(hud));
  EXPECT_TRUE(Shown(plain)) << "a base-class screen still opens with its state";
  EXPECT_FALSE(Shown(settings)) << "a screen bound to no state stays closed";
  EXPECT_FALSE(hudSystem.panelShownAtEnter) << "screens open after the systems' enter callbacks";
  EXPECT_EQ(hudSystem.injected(), &hud);

  // Opening and closing by class works without a state change, even for a screen bound to no
  // state.
  UIManager::OpenScreen<SettingsScreen>();
  EXPECT_TRUE(Shown(settings));
  UIManager::CloseScreen<HudScreen>();
  EXPECT_FALSE(Shown(hud));
  UIManager::CloseScreen<ShopScreen>();  // not registered: nothing happens
}

TEST_F(UIManagerTest, TheBaseClassIsNeitherRegisteredNorInjected) {
  auto& menu = AddScreen<MenuScreen>("Menu", {});
  auto& plain = AddScreen<UIScreen>("Plain", {});
  auto& any = scene.AddSystem<AnyScreenSystem>("anySys", scene.AddState(GameStateID::Game, "GameState"));
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();

  // Both screens are in the full list but only MenuScreen is in the class map. The list is enough
  // for the plain screen to be closed at start-up and opened by its states, while lookup by class
  // needs the map.
  EXPECT_EQ(UIManager::uiScreens.size(), 2u);
  EXPECT_EQ(UIManager::uiScreensByType.size(), 1u);
  EXPECT_EQ(UIManager::GetUIScreen<MenuScreen>(), &menu);
  EXPECT_EQ(menu.subscribed, 1);
  EXPECT_EQ(any.injected(), &menu) << "the base-class screen is not among the injected objects";
  EXPECT_FALSE(Shown(plain));
  UIManager::OpenScreen<UIScreen>();
  EXPECT_FALSE(Shown(plain)) << "not reachable by class";

  LogCapture log;
  EXPECT_EQ(UIManager::GetUIScreen<ShopScreen>(), nullptr);
  EXPECT_TRUE(log.Contains("no screen of class ShopScreen is registered", LogLevel::Error));
}

TEST_F(UIManagerTest, OpeningHidesAndClosingShowsTheElementLists) {
  auto& menu = AddScreen<MenuScreen>("Menu", {});
  GameObject& joystick = scene.engine.scene().CreateObject("Joystick");
  GameObject& banner = scene.engine.scene().CreateObject("Banner");
  // Hidden by hand so that its later appearance can only come from the screen's close.
  banner.SetActive(false);
  menu.elementsToHideOnOpen = {&joystick};
  menu.elementsToShowOnHide = {&banner};
  scene.AddState(GameStateID::Game, "GameState");
  scene.Launch({GameStateID::Game});
  scene.Build();
  scene.Frame();
  EXPECT_TRUE(banner.activeSelf()) << "the start-up close shows the list";

  menu.Open();
  EXPECT_FALSE(joystick.activeSelf());
  EXPECT_TRUE(Shown(menu));
  // The menu is still open while the joystick is shown again, so the next Open must not return
  // early for a screen that is already open.
  joystick.SetActive(true);
  menu.Open();
  EXPECT_FALSE(joystick.activeSelf()) << "opening again hides the list again";
  EXPECT_TRUE(Shown(menu));

  // Hidden once more, since the start-up close has already shown it and the check after Close
  // would otherwise prove nothing.
  banner.SetActive(false);
  menu.Close();
  EXPECT_TRUE(banner.activeSelf());
  EXPECT_FALSE(Shown(menu));
}

TEST_F(UIManagerTest, TwoScreensOfOneClassStopTheStartUp) {
  AddScreen<HudScreen>("Hud", {});
  AddScreen<HudScreen>("HudAgain", {});
  scene.AddState(GameStateID::Game, "GameState");
  scene.Launch({GameStateID::Game});
  // Capturing starts after both screens were added, so the error found below comes from the
  // start-up and not from adding the components.
  LogCapture log;
  scene.Build();
  scene.Frame();
  EXPECT_TRUE(
      log.Contains("two active screens of class HudScreen, on 'Hud' and 'HudAgain'", LogLevel::Error));
  EXPECT_FALSE(scene.bootstrap.gameStarted());
  // The start-up stops before the first state is entered, so no state is current.
  EXPECT_EQ(scene.bootstrap.currentState, nullptr);
}

TEST_F(UIManagerTest, APanelIsTheFirstChildOrTheSceneValue) {
  GameObject& own = scene.engine.scene().CreateObject("Own", &canvas.transform());
  GameObject& panel = scene.engine.scene().CreateObject("Elsewhere");
  auto& explicitScreen = own.AddComponent<SettingsScreen>();
  // With the child lookup off, the panel assigned on the next line is kept, although it is not
  // below this screen's object.
  explicitScreen.getScreenFromChild = false;
  explicitScreen.screen = &panel;
  // A missing child is logged and leaves the panel null, but the other screens still get theirs.
  // That is milder than two screens of one class, which stop the game from starting.
  GameObject& empty = scene.engine.scene().CreateObject("Childless", &canvas.transform());
  auto& lonely = empty.AddComponent<HudScreen>();
  auto& light = scene.engine.scene().CreateObject("Light").AddComponent<Tarvel::GameUIScreen>();
  scene.engine.scene().CreateObject("LightPanel", &light.transform());
  light.shouldOpenWithState = true;
  light.statesToOpenWith = {GameStateID::Game};
  scene.AddState(GameStateID::Game, "GameState");
  scene.Launch({GameStateID::Game});
  LogCapture log;
  scene.Build();
  scene.Frame();

  EXPECT_EQ(explicitScreen.screen.get(), &panel);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(lonely.screen);
  EXPECT_TRUE(
      log.Contains("'Childless' takes its panel from its first child, but it has no child", LogLevel::Error));
  lonely.Open();  // no panel: nothing to show, nothing breaks

  ASSERT_TRUE(light.screen);
  EXPECT_EQ(light.screen->name, "LightPanel");
  // Closing first gives both calls a hidden panel to start from: Menu is not in the list and
  // leaves it hidden, Game is and shows it.
  light.Close();
  light.TryOpenWithState(GameStateID::Menu);
  EXPECT_FALSE(light.screen->activeSelf());
  light.TryOpenWithState(GameStateID::Game);
  EXPECT_TRUE(light.screen->activeSelf());
}

}  // namespace
}  // namespace framework_test
