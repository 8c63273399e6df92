// The settlement's goal after the tutorial, on the shipped content: the banner's progress and
// the arrow to the next thing to raise; the victory saved before the finish panel, its summary,
// a quit between the victory and the restart (nothing lost, nothing won twice); and what the
// next settlement clears and keeps.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "buildings/CampfireComponent.h"
#include "buildings/HouseComponent.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "framework/Bootstrap.h"
#include "meta/AchievementData.h"
#include "meta/Achievemnts.h"
#include "meta/SettlementGoalScreen.h"
#include "meta/SettlementGoalSystem.h"
#include "player/TriggerListenerComponent.h"
#include "support/GameRun.h"
#include "support/PrintCase.h"
#include "tutorial/TutorialArrowComponent.h"
#include "tutorial/TutorialScreen.h"
#include "world/LevelComponent.h"

namespace e2e_test {
namespace {

using test_support::GameRun;

// A player past the tutorial (its banner put away, as its last step does) with the given
// campfire and house levels.
void Settle(GameRun& run, const std::vector<int32_t>& fires, int32_t house) {
  PlayerData& player = run.player();
  player.tutorialStep = TutorStep::end;
  run.engine().scene().FindObjectOfType<TutorialScreen>(true)->gameObject().SetActive(false);
  for (size_t i = 0; i < fires.size() && i < run.game().campFires.size(); ++i) run.game().campFires[i]->data->level = fires[i];
  player.house->level = house;
}

std::string Banner(GameRun& run) {
  auto* screen = run.engine().scene().FindObjectOfType<SettlementGoalScreen>(true);
  EXPECT_TRUE(screen && screen->gameObject().activeInHierarchy()) << "the banner is shown";
  return screen && screen->txt ? screen->txt->text : "";
}

GameObject& Named(GameRun& run, const char* name) {
  GameObject* found = run.engine().scene().FindIncludingInactive(name);
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

struct ArrowCase : test_support::NamedCase {
  std::vector<int32_t> fires;
  int32_t house;
  int target;  // the campfire's index, -1 for the house
};

class SettlementGoalArrow : public testing::TestWithParam<ArrowCase> {};

TEST_P(SettlementGoalArrow, TheBannerCountsTheGoalAndTheArrowLeadsToTheNextLevel) {
  const ArrowCase& c = GetParam();
  GameRun run;
  Settle(run, c.fires, c.house);
  run.Frames(2);
  int fireLevels = 0;
  for (int32_t level : c.fires) fireLevels += level;
  EXPECT_EQ(Banner(run), "Warm the whole settlement: " + std::to_string(fireLevels) + "/16 fire levels, house " +
                             std::to_string(c.house) + "/4");
  Transform* expected = c.target < 0 ? &run.game().house->toucher->transform()
                                     : &run.game().campFires[static_cast<size_t>(c.target)]->transform();
  EXPECT_EQ(run.bootstrap().GetSystem<SettlementGoalSystem>()->arrow->tutorailTarget.get(), expected);
  EXPECT_EQ(run.game().TutorialArrow->tutorailTarget.get(), nullptr) << "the tutorial's arrow stays as the tutorial left it";
  EXPECT_FALSE(run.game().IsVictory);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SettlementGoalArrow,
    testing::Values(ArrowCase{{"the tutorial's end: the lowest fire"}, {4, 2, 2, 1}, 3, 3},
                    ArrowCase{{"fires level with each other: the first"}, {2, 2, 2, 2}, 3, 0},
                    ArrowCase{{"the house lowest"}, {4, 3, 3, 3}, 2, -1},
                    ArrowCase{{"a fire level with the house comes first"}, {4, 4, 3, 4}, 3, 2},
                    ArrowCase{{"every fire at the top: the house"}, {4, 4, 4, 4}, 3, -1}),
    test_support::CaseName());

TEST(SettlementGoal, WaitsForTheTutorialsEnd) {
  GameRun run;
  run.Frames(2);
  EXPECT_FALSE(run.engine().scene().FindObjectOfType<SettlementGoalScreen>(true)->gameObject().activeInHierarchy());
  Settle(run, {4, 4, 4, 4}, 4);
  run.player().tutorialStep = TutorStep::collectStone;
  run.Frames(2);
  EXPECT_FALSE(run.game().IsVictory) << "the goal counts once the tutorial is over";
}

// The victory, a quit before the restart, and the next settlement.
TEST(SettlementVictory, IsSavedFirstSurvivesAQuitAndStartsTheNextSettlementOnce) {
  GameRun run;
  PlayerData& player = run.player();
  player.reses[ResourceType::money] = 77;
  player.reses[ResourceType::wood] = 5;
  player.hotLevel = 1;
  player.capacityLevel = 2;
  player.storage = {ResourceType::wood, ResourceType::stone};
  player.ovenBread = 3;
  player.workers.push_back(std::make_shared<WorkerData>());
  player.runDist = 321;
  run.Frames(2);
  Achievemnts::Instance()->goals.records.at(0)->level = 2;  // written back at every scene change
  Settle(run, {4, 4, 4, 4}, 3);
  for (int i = 0; i < 90; ++i) run.Frames(1);  // a minute and a half of play
  player.settlementGathered = {{ResourceType::wood, 420}, {ResourceType::stone, 180}};
  run.player().house->level = 4;
  run.Frames(1);

  ASSERT_TRUE(run.game().IsVictory);
  EXPECT_EQ(run.bootstrap().GetCurrentGamestateID(), Tarvel::GameStateID::Result);
  EXPECT_TRUE(Named(run, "WinPanel").activeInHierarchy());
  EXPECT_FALSE(Named(run, "FailPanel").activeInHierarchy());
  EXPECT_EQ(Named(run, "WinSummary").GetComponent<Text>()->text,
            "Time played: 0 min\nGathered: 420 wood, 180 stone\nWorkers hired: 1");
  // Saved at the victory, before the panel changed anything: the won settlement as it stood.
  const auto saved = nlohmann::json::parse(run.SavedRecord());
  EXPECT_TRUE(saved["settlementWon"].get<bool>());
  EXPECT_EQ(saved["Level"], 0);
  EXPECT_EQ(saved["campFires"].size(), 4u);

  // A quit before the button: the store still holds the victory; the next start shows the panel
  // again and raises Level once.
  run.engine().LoadScene(0);
  run.Frames(3);
  ASSERT_TRUE(run.game().IsVictory) << "the victory is not lost";
  EXPECT_EQ(run.bootstrap().GetCurrentGamestateID(), Tarvel::GameStateID::Result);
  EXPECT_EQ(run.player().Level, 1);

  run.Press(*Named(run, "NextButton").GetComponent<Button>());
  run.Frames(3);
  PlayerData& next = run.player();
  EXPECT_EQ(next.Level, 1) << "won once";
  EXPECT_EQ(run.game().level->gameObject().name, "Level_2");
  EXPECT_EQ(run.bootstrap().GetCurrentGamestateID(), Tarvel::GameStateID::Game);
  EXPECT_FALSE(run.game().IsVictory);
  // Cleared: the level's own progress starts from the new level's scene.
  ASSERT_EQ(next.campFires.size(), 4u);
  EXPECT_EQ(next.campFires[0]->level, 1) << "the first fire burns from the start";
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(next.campFires[i]->level, 0) << "campfire " << i;
  ASSERT_TRUE(next.house);
  EXPECT_EQ(next.house->level, 0);
  for (const auto& room : next.house->rooms) {
    for (EnviromentLevelType bed : room->beds) EXPECT_EQ(bed, EnviromentLevelType::None);
    for (float pile : room->trash) EXPECT_GT(pile, 0) << "the trash is back";
    EXPECT_EQ(room->upgradesCount, 0);
  }
  EXPECT_TRUE(next.workers.empty());
  EXPECT_TRUE(run.game().workers.empty());
  EXPECT_TRUE(next.storage.empty());
  EXPECT_EQ(next.ovenBread, 0);
  EXPECT_FALSE(next.settlementWon);
  EXPECT_TRUE(next.settlementGathered.empty());
  // Kept: money, the bag, the personal upgrades, the tutorial's end, the settings, the meta keys.
  EXPECT_EQ(next.Stock(ResourceType::money), 77);
  EXPECT_EQ(next.Stock(ResourceType::wood), 5);
  EXPECT_EQ(next.hotLevel, 1);
  EXPECT_EQ(next.capacityLevel, 2);
  EXPECT_EQ(next.tutorialStep, TutorStep::end);
  EXPECT_EQ(next.runDist, 321);
  EXPECT_TRUE(next.FirstLaunch && next.SoundOn && next.MusicOn && next.VibroOn);
  EXPECT_EQ(run.engine().System<PlayerPrefs>().GetInt("achievements_Money"), 2);
  EXPECT_EQ(Achievemnts::Instance()->goals.records.at(0)->level, 2);
  run.Frames(2);
  EXPECT_EQ(Banner(run), "Warm the whole settlement: 1/16 fire levels, house 0/4");

  // Another quit: the next settlement is where the player is, and Level stays.
  run.engine().LoadScene(0);
  run.Frames(3);
  EXPECT_EQ(run.player().Level, 1);
  EXPECT_EQ(run.game().level->gameObject().name, "Level_2");
  EXPECT_FALSE(run.game().IsVictory);
}

}  // namespace
}  // namespace e2e_test
