// TutorSystem and TutorialScreen on the shipped scene: the step handlers' texts and pointers at
// their exact thresholds, the step list's advance with its analytics and its save, and the
// tutorial's state across a restart (a late step resumed, a finished tutorial kept hidden).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "buildings/CampfireComponent.h"
#include "buildings/OvenComponent.h"
#include "data/CampFire.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "data/WorkerData.h"
#include "buildings/TraderComponent.h"
#include "economy/TraderScreen.h"
#include "economy/UpgradeButton.h"
#include "buildings/UpgradesComponent.h"
#include "economy/UpgradesScreen.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/RecordingAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/Bootstrap.h"
#include "player/PlayerComponent.h"
#include "player/ResourceComponent.h"
#include "support/GameRun.h"
#include "support/PrintCase.h"
#include "tutorial/TutorSystem.h"
#include "tutorial/TutorialArrow2DComponent.h"
#include "tutorial/TutorialArrowComponent.h"
#include "tutorial/TutorialScreen.h"

namespace {

using test_support::GameRun;

struct Tutorial {
  GameRun run;
  TutorSystem& tutor;
  RecordingAnalytics& analytics;

  Tutorial()
      : tutor(*run.engine().scene().FindObjectOfType<TutorSystem>()),
        analytics(run.engine().System<Analytics>().Use(std::make_unique<RecordingAnalytics>())) {}

  void At(TutorStep step) { run.player().tutorialStep = step; }
  void Hold(ResourceType type, float amount) { run.player().reses[type] = amount; }
  std::string Text() { return tutor.screen->txt->text; }
  TutorialArrowComponent& Arrow() { return *run.game().TutorialArrow; }
  Transform* WorldTarget() { return Arrow().tutorailTarget.get(); }
  Transform* ScreenTarget() { return run.game().TutorialArrow2D->target.get(); }
  Transform& Fire(size_t i) { return run.game().campFires.at(i)->transform(); }
  // Empties the bag and the purse, so a rule sees only what a case sets.
  void EmptyHands() {
    for (auto type : {ResourceType::money, ResourceType::wood, ResourceType::stone, ResourceType::wheat, ResourceType::bread})
      Hold(type, 0);
  }
};

TEST(TutorSystem, TheShippedSceneListsEveryStepOnceInOrderEndingWithEnd) {
  Tutorial t;
  ASSERT_EQ(t.tutor.steps.size(), 15u);
  for (size_t i = 0; i < t.tutor.steps.size(); ++i) {
    EXPECT_EQ(static_cast<int>(t.tutor.steps[i].type), static_cast<int>(i));
    EXPECT_FALSE(t.tutor.steps[i].Name.empty()) << "step " << i << " reaches analytics without a name";
  }
  ASSERT_FALSE(t.tutor.trees.empty());
  EXPECT_TRUE(t.tutor.traderBody && t.tutor.upgrader && t.tutor.firstWheat && t.tutor.firstStone);
  EXPECT_EQ(t.tutor.firstWheat->type, ResourceType::wheat);
  EXPECT_EQ(t.tutor.firstStone->type, ResourceType::stone);
  for (const auto& tree : t.tutor.trees) EXPECT_EQ(tree->type, ResourceType::wood);
}

TEST(TutorSystem, TheFirstStepSendsANewPlayerToATreeAndAPlayerWithWoodToTheFire) {
  Tutorial t;
  t.EmptyHands();
  t.run.Frames(1);
  EXPECT_EQ(t.Text(), "Cut tree for <sprite=1>");
  EXPECT_EQ(t.WorldTarget(), &t.tutor.trees[0]->transform());
  EXPECT_EQ(t.Arrow().tutorialHeight, 5.0f);

  t.Hold(ResourceType::wood, 1);
  t.run.Frames(1);
  EXPECT_EQ(t.Text(), "Get <sprite=1> to campfire");
  EXPECT_EQ(t.WorldTarget(), &t.Fire(0));
  EXPECT_EQ(t.Arrow().tutorialHeight, 2.0f);
}

TEST(TutorSystem, WithEveryTreeCutTheTextStaysAndNoArrowIsShown) {
  Tutorial t;
  t.EmptyHands();
  t.run.Frames(1);
  t.tutor.screen->txt->text = "as it was";
  // The second tree is preferred while the first is down.
  t.tutor.trees[0]->health = 0;
  t.run.Frames(1);
  EXPECT_EQ(t.WorldTarget(), &t.tutor.trees[1]->transform());
  for (auto& tree : t.tutor.trees) tree->health = 0;
  t.tutor.screen->txt->text = "as it was";
  t.run.Frames(1);
  EXPECT_EQ(t.Text(), "as it was");
  EXPECT_EQ(t.WorldTarget(), nullptr);
  EXPECT_EQ(t.ScreenTarget(), nullptr);
}

// The selling rule of the two upgrade steps, at its thresholds.
struct SellingCase : test_support::NamedCase {
  TutorStep step;
  float moneyBelowPrice;  // 0: exactly the price; 1: one less
  float woodBelowCapacity;
  bool upgradesOpen;
  bool traderOpen;
  enum Goes { UpgradeButton, UpgradeStand, Tree, TraderButton, TraderStand } goes;
};

class TutorSelling : public testing::TestWithParam<SellingCase> {};

TEST_P(TutorSelling, PointsWhereTheMoneyAndTheBagSay) {
  const SellingCase& c = GetParam();
  Tutorial t;
  t.EmptyHands();
  t.At(c.step);
  PlayerConfig& config = *t.run.bootstrap().playerConfig;
  const float price = c.step == TutorStep::sellForHot ? config.freezeTime[1].cost : config.capacity[1].cost;
  const float capacity = config.capacity[0].effect;
  t.Hold(ResourceType::money, price - c.moneyBelowPrice);
  t.Hold(ResourceType::wood, capacity - c.woodBelowCapacity);
  t.run.game().upgradesOpened = c.upgradesOpen;
  t.run.game().traderOpened = c.traderOpen;
  t.tutor.OnUpdate();

  Transform* button = c.step == TutorStep::sellForHot ? &t.tutor.upgradesScreen->upgradeHot->transform()
                                                      : &t.tutor.upgradesScreen->upgradeCapacity->transform();
  const std::string upgradeText =
      c.step == TutorStep::sellForHot ? "Upgrade clothes for cold resistance" : "Upgrade <sprite=5> for capacity";
  switch (c.goes) {
    case SellingCase::UpgradeButton:
      EXPECT_EQ(t.ScreenTarget(), button);
      EXPECT_EQ(t.WorldTarget(), nullptr);
      break;
    case SellingCase::UpgradeStand:
      EXPECT_EQ(t.WorldTarget(), &t.tutor.upgrader->transform());
      EXPECT_EQ(t.Text(), upgradeText);
      EXPECT_EQ(t.ScreenTarget(), nullptr);
      break;
    case SellingCase::Tree:
      EXPECT_EQ(t.WorldTarget(), &t.tutor.trees[0]->transform());
      EXPECT_EQ(t.Text(), "Cut tree for <sprite=1>");
      break;
    case SellingCase::TraderButton:
      EXPECT_EQ(t.ScreenTarget(), &t.tutor.traderScreen->sellAll->transform());
      EXPECT_EQ(t.WorldTarget(), nullptr);
      break;
    case SellingCase::TraderStand:
      EXPECT_EQ(t.WorldTarget(), &t.tutor.traderBody->transform());
      EXPECT_EQ(t.Text(), "Sell <sprite=1> for <sprite=0>");
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, TutorSelling,
    testing::Values(SellingCase{"HotPriceScreenOpen", TutorStep::sellForHot, 0, 0, true, false, SellingCase::UpgradeButton},
                    SellingCase{"HotPriceScreenClosed", TutorStep::sellForHot, 0, 0, false, false, SellingCase::UpgradeStand},
                    SellingCase{"HotShortBagFull", TutorStep::sellForHot, 1, 0, false, false, SellingCase::TraderStand},
                    SellingCase{"HotShortBagFullTraderOpen", TutorStep::sellForHot, 1, 0, false, true, SellingCase::TraderButton},
                    SellingCase{"HotShortBagOneShort", TutorStep::sellForHot, 1, 1, false, false, SellingCase::Tree},
                    SellingCase{"BagPriceScreenOpen", TutorStep::sellForBag, 0, 0, true, false, SellingCase::UpgradeButton},
                    SellingCase{"BagShortBagFull", TutorStep::sellForBag, 1, 0, false, false, SellingCase::TraderStand},
                    SellingCase{"BagShortBagOneShort", TutorStep::sellForBag, 1, 1, false, false, SellingCase::Tree}),
    test_support::CaseName());

TEST(TutorSystem, TheSecondFireAsksForTwelveWoodAndSwitchesAtExactlyTwelve) {
  Tutorial t;
  t.EmptyHands();
  t.At(TutorStep::openSecondCampFire);
  t.Hold(ResourceType::wood, 11);
  t.tutor.OnUpdate();
  EXPECT_EQ(t.Text(), "Collect 12<sprite=1>");
  EXPECT_EQ(t.WorldTarget(), &t.tutor.trees[0]->transform());
  t.Hold(ResourceType::wood, 12);
  t.tutor.OnUpdate();
  EXPECT_EQ(t.Text(), "Open second campfire");
  EXPECT_EQ(t.WorldTarget(), &t.Fire(1));
}

TEST(TutorSystem, TheFourthFireIsFoundBelowThreeUnitsAndNotAtThree) {
  Tutorial t;
  t.At(TutorStep::findFourthCampfire);
  Transform& body = t.run.character().transform();
  const glm::vec3 fire = t.Fire(3).position();
  body.SetPosition(fire + glm::vec3(3.0f, 0, 0));
  ASSERT_NEAR(glm::distance(body.position(), fire), 3.0f, 1e-5f);
  t.tutor.OnUpdate();
  EXPECT_EQ(t.run.player().tutorialStep, TutorStep::findFourthCampfire) << "3 is not below 3";
  EXPECT_EQ(t.Text(), "Find fourth campfire");
  EXPECT_EQ(t.WorldTarget(), nullptr) << "the fourth fire is found without an arrow";
  body.SetPosition(fire + glm::vec3(0, 0, 2.99f));
  t.tutor.OnUpdate();
  EXPECT_EQ(t.run.player().tutorialStep, TutorStep::upgradeFourthCampfire);
}

TEST(TutorSystem, TheWorkerStepGoesFromWheatToTheOvenToTheWorker) {
  Tutorial t;
  t.EmptyHands();
  t.At(TutorStep::feedWorker);
  t.tutor.OnUpdate();
  EXPECT_EQ(t.Text(), "Cut wheat for <sprite=3>");
  EXPECT_EQ(t.WorldTarget(), &t.tutor.firstWheat->transform());
  t.Hold(ResourceType::wheat, 1);
  t.tutor.OnUpdate();
  EXPECT_EQ(t.Text(), "get <sprite=3> to oven");
  EXPECT_EQ(t.WorldTarget(), &t.tutor.oven->transform());
  t.Hold(ResourceType::bread, 1);
  t.tutor.OnUpdate();
  EXPECT_EQ(t.Text(), "Feed worker");

  // A fed first worker finishes the step.
  auto worker = std::make_shared<WorkerData>();
  worker->food = 0.5f;
  t.run.player().workers = {worker};
  t.tutor.OnUpdate();
  EXPECT_EQ(t.run.player().tutorialStep, TutorStep::upgradeHouse);
}

TEST(TutorSystem, FinishingTheFirstStepReportsItAndIsSavedAtOnce) {
  Tutorial t;
  t.run.game().campFires[0]->data->level = 2;
  t.run.Frames(1);
  EXPECT_EQ(t.run.player().tutorialStep, TutorStep::sellForHot);
  EXPECT_NE(t.run.SavedRecord().find("\"tutorialStep\": \"sellForHot\""), std::string::npos)
      << "the step is in the store in the frame it finished";
  ASSERT_EQ(t.analytics.names(), (std::vector<std::string>{"tutorial"}));
  EXPECT_EQ(t.analytics.events()[0].data,
            (AnalyticsData{{"step_number", "1"}, {"step_name", t.tutor.steps[0].Name}}));
}

TEST(TutorSystem, FinishingTheLastStepSendsOnlyTheCompletionAndHidesTheScreen) {
  Tutorial t;
  t.At(TutorStep::upgradeFourthCampfire);
  t.run.player().campFires[3]->level = 1;
  t.run.Frames(1);
  EXPECT_EQ(t.run.player().tutorialStep, TutorStep::end);
  EXPECT_EQ(t.analytics.names(), (std::vector<std::string>{"tutorial_completed"}));
  EXPECT_TRUE(t.analytics.events()[0].data.empty());
  EXPECT_FALSE(t.tutor.screen->gameObject().activeSelf());
}

TEST(TutorSystem, ARestartAtTheLastStepStillHandlesItUntilTheFourthFireOpens) {
  Tutorial t;
  t.At(TutorStep::upgradeFourthCampfire);
  t.run.bootstrap().GameRestart(0);
  t.run.Frames(3);
  TutorSystem& again = *t.run.engine().scene().FindObjectOfType<TutorSystem>();
  EXPECT_EQ(again.currentStep.type, TutorStep::upgradeFourthCampfire);
  EXPECT_TRUE(again.screen->gameObject().activeSelf());
  EXPECT_EQ(again.screen->txt->text, "Upgrade fourth campfire");
  t.run.player().campFires[3]->level = 1;
  t.run.Frames(1);
  EXPECT_EQ(t.run.player().tutorialStep, TutorStep::end);
}

TEST(TutorSystem, ASavedEndKeepsTheScreenAndBothArrowsHidden) {
  Tutorial t;
  t.At(TutorStep::end);
  t.run.bootstrap().GameRestart(0);
  t.run.Frames(3);
  TutorSystem& again = *t.run.engine().scene().FindObjectOfType<TutorSystem>();
  t.run.player().reses[ResourceType::wood] = 5;  // would point at the fire in step 0
  t.run.Frames(2);
  EXPECT_FALSE(again.screen->gameObject().activeSelf());
  TutorialArrowComponent& arrow = *t.run.game().TutorialArrow;
  EXPECT_EQ(arrow.tutorailTarget.get(), nullptr);
  EXPECT_FALSE(arrow.arrowWay->gameObject().activeSelf());
  EXPECT_FALSE(arrow.arrowObj->gameObject().activeSelf());
  EXPECT_EQ(t.run.game().TutorialArrow2D->target.get(), nullptr);
  EXPECT_FALSE(t.run.game().TutorialArrow2D->uiArrow->activeSelf());
  EXPECT_EQ(t.run.player().tutorialStep, TutorStep::end);
}

}  // namespace
