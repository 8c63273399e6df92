// Achievemnts with its rows and panel: progress as text, percentage and "GET", the badges
// counting what is ready (99 at most), the ready row moved to the top, spending before
// collecting, collection with its SignalAchievementGot reward (answered only by the list that
// holds the record), the max level hiding the row,
// the title's level number, the levels stored under "achievements_Money"; AchievementScreen's
// open, exit and tab buttons; MetaRewards paying rewards as money.
#include <gtest/gtest.h>

#include "meta/DailyRewardConfig.h"
#include "meta/DailySignals.h"
#include "meta/MetaRewards.h"
#include "meta/MetaScene.h"
#include "meta/SignalAchievement.h"

namespace meta_test {
namespace {

// The RunDistance row is made before the Money row, so the Money row starts at sibling index 1 and
// a move to the top can be seen.
struct AchievementScene : MetaScene {
  AchievementUIComponent* before = nullptr;  // a row listed first
  AchievementUIComponent* row = nullptr;
  std::vector<float> got;
  // The order matters: Build creates the list the rows hang from, and Init clears the signal bus,
  // so the listener that fills got has to be added last.
  void Start(float money) {
    player.reses[ResourceType::money] = money;
    Build();
    before = &MakeRow(engine, *achievementList, AchievementType::RunDistance, false);
    row = &MakeRow(engine, *achievementList, AchievementType::Money, false);
    Init();
    Signals::Get<SignalAchievementGot>().AddUnownedListener([this](AchievementData* d) { got.push_back(d->reward); });
  }
  // Valid only after Init has run with a Money config, since the found record is dereferenced
  // unchecked.
  AchievementData& money() { return *achievements->Find(AchievementType::Money); }
  void SetMoney(float m) { player.reses[ResourceType::money] = m; }
};

TEST(Achievemnts, ShowsProgressUntilTheTargetThenGetWithTheBadgesAndTheRowOnTop) {
  AchievementScene s;
  s.Start(99);
  s.Seconds(1.05);
  // The first level of the default config asks for 100 and pays 10, so 99 money reads as 99 of
  // 100.
  EXPECT_EQ(s.row->progressText->text, "99 / 100");
  EXPECT_EQ(s.row->progressPercents->text, "99%");
  EXPECT_EQ(s.row->achievementName->text, "Treasurer 1");
  EXPECT_EQ(s.row->rewardtext->text, "+10");
  EXPECT_EQ(s.screen->achievemnts(), 0);
  EXPECT_EQ(s.row->transform().GetSiblingIndex(), 1);
  s.SetMoney(100);
  s.Seconds(1);
  EXPECT_EQ(s.row->progressPercents->text, "GET");
  EXPECT_EQ(s.screen->achievemnts(), 1);
  // The total equals the achievements count here because no quest is ready and the network clock
  // is never answered, which leaves the daily part at 0.
  EXPECT_EQ(s.screen->total(), 1);
  EXPECT_EQ(s.openBadge->text, "1");
  EXPECT_EQ(s.achievementsBadge->text, "1");
  EXPECT_EQ(s.row->transform().GetSiblingIndex(), 0) << "a ready row moves to the top";
  s.Seconds(1.1);
  // The text sits in a child of the badge object, so the scale is read from its parent; the quests
  // badge, with nothing to count, stays at scale 0.
  EXPECT_EQ(s.openBadge->transform().parent()->localScale(), glm::vec3(1.0f)) << "the badge grew in";
  EXPECT_EQ(s.questsBadge->transform().parent()->localScale(), glm::vec3(0.0f));
}

// Both lists hear every collection request: only the one holding the record answers, even when
// the other has a ready goal of the same type.
TEST(Achievemnts, ACollectionRequestIsAnsweredOnlyByTheListHoldingTheRecord) {
  AchievementScene s;
  // Init reads the configs, so the extra quest has to be added before Start.
  s.questConfigs.push_back(Config(AchievementType::Money, {100}, {7}, "Saver"));
  s.Start(600);
  AchievementData& saver = *s.quests->GetQuest(AchievementType::Money);
  saver.value = 600;  // the daily quests measure only the run: the test measures this one
  s.Seconds(1.05);
  // Progress stops at 1: 600 money against a need of 100 would otherwise give 6.
  ASSERT_FLOAT_EQ(s.money().progress, 1.0f);
  ASSERT_FLOAT_EQ(saver.progress, 1.0f);
  Signals::Get<SignalAchievementGet>().Dispatch(&s.money());
  EXPECT_EQ(s.money().level, 1);
  EXPECT_EQ(saver.level, 0) << "the quest of the same type stays ready";
  Signals::Get<SignalAchievementGet>().Dispatch(&saver);
  EXPECT_EQ(saver.level, 1);
  EXPECT_EQ(s.money().level, 1);
  EXPECT_EQ(s.got, (std::vector<float>{10, 7}));
}

TEST(Achievemnts, OnlyAReadyLevelIsCollectedAndSpendingLowersTheProgressAgain) {
  AchievementScene s;
  s.Start(100);
  s.Seconds(1.05);
  s.SetMoney(60);
  s.Seconds(1);
  EXPECT_FLOAT_EQ(s.money().progress, 0.6f);
  // Money has dropped to 60 of 100, so a click on a goal that was ready a second ago must neither
  // raise the level nor send a reward.
  s.row->button->onClick.Invoke();
  EXPECT_EQ(s.money().level, 0);
  EXPECT_TRUE(s.got.empty());
}

TEST(Achievemnts, CollectingCarriesTheCollectedRewardAndTheLastLevelHidesTheRow) {
  AchievementScene s;
  s.Start(600);
  s.Seconds(1.05);
  s.row->button->onClick.Invoke();
  EXPECT_EQ(s.money().level, 1);
  EXPECT_FLOAT_EQ(s.money().need, 500);
  EXPECT_FLOAT_EQ(s.money().reward, 50);
  // No frame runs after the click, so this succeeds only if readiness is judged against the new
  // need of 500 at once; 600 money covers it.
  Signals::Get<SignalAchievementGet>().Dispatch(&s.money());
  // The first entry is 10 although the record already shows 50 after the click: listeners must see
  // the reward of the level just collected, not of the next one.
  EXPECT_EQ(s.got, (std::vector<float>{10, 50}));
  // Past the last level the need is infinite and the reward 0, so no amount of money makes the
  // goal ready again.
  EXPECT_TRUE(std::isinf(s.money().need));
  EXPECT_TRUE(s.money().isMaxLevel);
  EXPECT_FLOAT_EQ(s.money().reward, 0);
  EXPECT_FALSE(s.row->gameObject().activeSelf());
  // Invoking the handler directly bypasses the hidden row, so the level limit itself has to hold.
  s.row->button->onClick.Invoke();
  s.Seconds(2);
  EXPECT_EQ(s.money().level, 2) << "nothing past the last level";
  EXPECT_EQ(s.screen->achievemnts(), 0);
}

TEST(Achievemnts, TheTitleNumbersTheLevelOnlyWhenThereAreSeveral) {
  for (bool several : {true, false}) {
    AchievementScene s;
    s.achievementConfigs[0].value = several ? std::vector<float>{1, 2, 3} : std::vector<float>{1};
    s.achievementConfigs[0].reward = s.achievementConfigs[0].value;
    // Stored levels count from 0, so 2 is the third of three levels and the title shows 3. The
    // store is filled before Start, which reads it.
    s.prefs().SetInt("achievements_Money", several ? 2 : 0);
    s.Start(0);
    s.Seconds(1.05);
    EXPECT_EQ(s.row->achievementName->text, several ? "Treasurer 3" : "Treasurer");
  }
}

TEST(Achievemnts, LevelsAreStoredOnFocusChangesAndWhenTheManagerGoes) {
  AchievementScene s;
  s.prefs().SetInt("achievements_Money", 1);
  s.Start(500);
  EXPECT_FLOAT_EQ(s.money().need, 500) << "the stored level was read";
  s.Seconds(1.05);
  s.row->button->onClick.Invoke();
  s.engine.SetApplicationFocus(false);
  EXPECT_EQ(s.prefs().GetInt("achievements_Money"), 2);
  // With the key deleted, the 2 read below can only come from a second write, made when the
  // manager is destroyed.
  s.prefs().DeleteKey("achievements_Money");
  // The same object carries the quests and rewards managers, so none of the three pointers may be
  // used after this.
  s.engine.DestroyImmediate(s.achievements->gameObject());
  EXPECT_EQ(s.prefs().GetInt("achievements_Money"), 2);
}

TEST(AchievementScreen, ABadgeShowsNinetyNineAtMostAndTheTotalOfTheThree) {
  MetaScene s;
  s.Build();
  s.engine.Frames(1);
  s.screen->SetAchievemts(150);
  s.screen->SetQuests(2);
  s.screen->SetDaily(1);
  EXPECT_EQ(s.achievementsBadge->text, "99");
  EXPECT_EQ(s.questsBadge->text, "2");
  // Only the badge text stops at 99; the total keeps the real sum, 150 + 2 + 1 = 153.
  EXPECT_EQ(s.screen->total(), 153);
  EXPECT_EQ(s.openBadge->text, "99");
}

TEST(AchievementScreen, OpensFromItsButtonAndShowsOneTabAtATime) {
  MetaScene s;
  s.Build();
  s.engine.Frames(1);
  EXPECT_FALSE(s.screen->gameObject().activeSelf()) << "hidden at start";
  s.screen->OpenPanelButton->onClick.Invoke();
  EXPECT_TRUE(s.screen->gameObject().activeSelf());
  EXPECT_FALSE(s.screen->OpenPanelButton->gameObject().activeSelf());
  EXPECT_TRUE(s.screen->AchievementsPanel->activeSelf());
  // Index 2 picks the daily page and hides the other two; ShowPanel, below, closes the whole
  // screen and brings the open button back.
  s.screen->ShowPanels(2);
  EXPECT_FALSE(s.screen->AchievementsPanel->activeSelf());
  EXPECT_FALSE(s.screen->QuestsPanel->activeSelf());
  EXPECT_TRUE(s.screen->DailyPanel->activeSelf());
  s.screen->ShowPanel(false);
  EXPECT_FALSE(s.screen->gameObject().activeSelf());
  EXPECT_TRUE(s.screen->OpenPanelButton->gameObject().activeSelf());
}

TEST(MetaRewards, PaysLevelRewardsAndTheDailyRewardAsMoney) {
  MetaScene s;
  DailyRewardConfig daily;
  daily.money = 100;
  s.Build();
  auto& payer = s.engine.Object("Payer").AddComponent<MetaRewards>();
  payer.config = &daily;
  s.Init();
  // Listening starts after Init, because a listener added earlier would be cleared with the bus.
  payer.Listen(s.player);
  AchievementData level;
  level.reward = 25;
  Signals::Get<SignalAchievementGot>().Dispatch(&level);
  Signals::Get<SignalDailyRewardGot>().Dispatch();
  // The level's 25 and the daily 100 add up on a player who starts with no money.
  EXPECT_FLOAT_EQ(s.player.reses[ResourceType::money], 125);
}

}  // namespace
}  // namespace meta_test
