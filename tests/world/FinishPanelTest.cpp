// The finish panel: which half it shows, the level count after a victory, and the restart.
#include "world/FinishPanel.h"

#include <gtest/gtest.h>

#include "WorldScene.h"
#include "data/GameData.h"
#include "engine/graphics/Animator.h"
#include "engine/ui/Button.h"
#include "support/PrintCase.h"

namespace world_test {
namespace {

using Tarvel::GameStateID;

// The braces fill the NamedCase base first, so the leading string of each case is its name.
// levelAfter is counted from the level 4 that the test sets.
struct FinishCase : test_support::NamedCase {
  bool victory;
  const char* shown;
  const char* hidden;
  int32_t levelAfter;
};

class FinishPanelTest : public ::testing::TestWithParam<FinishCase> {
 protected:
  WorldScene world;
  // The state must be declared before the panel, because the panel's object is created below the
  // state's transform and members are initialised in order.
  Tarvel::GameStateComponent& result = world.scene.AddState(GameStateID::Result, "ResultState");
  FinishPanel& panel =
      world.engine().scene().CreateObject("FinishPanel", &result.transform()).AddComponent<FinishPanel>();
  // Neither the buttons nor the animators are handed to the panel by this test; it has to find
  // them in the scene itself.
  Button& retry = Named("RatryButton").AddComponent<Button>();
  Button& next = Named("NextButton").AddComponent<Button>();

  GameObject& Named(const std::string& name) { return world.engine().scene().CreateObject(name); }
  Animator& Panel(const std::string& name) { return Named(name).AddComponent<Animator>(); }
};

TEST_P(FinishPanelTest, ShowsOneHalfAndRestartsFromEitherButton) {
  const FinishCase& c = GetParam();
  Animator& win = Panel("WinPanel");
  Animator& fail = Panel("FailPanel");
  world.player().Level = 4;
  world.Start();
  // The outcome is set before the change of state, because the panel picks its half on entering
  // Result: the checks follow at once, with no frame in between.
  world.game().IsVictory = c.victory;
  ASSERT_TRUE(world.scene.bootstrap.ChangeGameState(GameStateID::Result));

  Animator& shown = c.victory ? win : fail;
  Animator& hidden = c.victory ? fail : win;
  EXPECT_EQ(shown.gameObject().name, c.shown);
  EXPECT_EQ(shown.stateName(), FinishPanel::kShowState);
  EXPECT_TRUE(shown.gameObject().activeSelf());
  EXPECT_EQ(hidden.gameObject().name, c.hidden);
  EXPECT_FALSE(hidden.gameObject().activeSelf());
  // An empty state name means that nothing was played on the hidden half.
  EXPECT_EQ(hidden.stateName(), "");
  EXPECT_EQ(world.player().Level, c.levelAfter);

  int ends = 0;
  // Both buttons are clicked in turn and each must raise the event once, so the first click must
  // not disconnect the other button.
  world.scene.bootstrap.GameEndEvent.AddUnownedListener([&ends] { ++ends; });
  retry.onClick.Invoke();
  next.onClick.Invoke();
  EXPECT_EQ(ends, 2);
}

// Both cases start from level 4: a defeat keeps 4, a victory makes it 5.
INSTANTIATE_TEST_SUITE_P(Outcomes, FinishPanelTest,
                         ::testing::Values(FinishCase{"Defeat", false, "FailPanel", "WinPanel", 4},
                                           FinishCase{"Victory", true, "WinPanel", "FailPanel", 5}),
                         test_support::CaseName());

}  // namespace
}  // namespace world_test
