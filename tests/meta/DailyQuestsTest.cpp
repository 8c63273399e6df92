// DailyQuests: progress measured from the baseline (the 400 / 500 example), collection, the
// daily reset after two days away (once), nothing reset without network time, the 05:00
// boundary after a reset stored at 04:30 or at 05:00, the stored level, baseline and cooldown
// through a restart, CheatNextDay, a cooldown of three days, an unreadable "DailyTime", stored
// values the game cannot use (ReadIntWithin, ReadAmount, a reset days after now).
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "meta/MetaScene.h"
#include "meta/SignalAchievement.h"

namespace meta_test {
namespace {

// One RunDistance quest is taken through collections, day boundaries and restarts. A test fills
// the stored values and the player's distance, calls Start to load them, and where days matter
// calls ArriveAt to supply the network time from which the schedule runs. Seconds then lets
// progress and resets take effect. A target counts from the stored baseline, so the distance
// needed is the baseline plus the level's target.
struct QuestScene : MetaScene {
  AchievementUIComponent* row = nullptr;
  void Start() {
    Build();
    row = &MakeRow(engine, *questList, AchievementType::RunDistance, true);
    Init();
  }
  AchievementData& quest() { return *quests->GetQuest(AchievementType::RunDistance); }
};

TEST(DailyQuests, ProgressCountsFromTheBaselineAndCollectingRaisesTheTarget) {
  QuestScene s;
  // The quest counts only distance beyond this baseline: 3400 - 3000 = 400 of the first target of
  // 500, which is 0.8.
  s.prefs().SetFloat("RunDistanceoldvalue", 3000);
  s.player.runDist = 3400;
  s.Start();
  s.Seconds(1.05);
  EXPECT_FLOAT_EQ(s.quest().progress, 0.8f);
  EXPECT_EQ(s.row->progressText->text, "400 / 500");
  EXPECT_EQ(s.row->progressPercents->text, "80%");
  EXPECT_EQ(s.screen->quests(), 0);
  s.player.runDist = 3500;
  s.Seconds(1);
  EXPECT_FLOAT_EQ(s.quest().progress, 1.0f);
  EXPECT_EQ(s.screen->quests(), 1);
  EXPECT_EQ(s.row->progressPercents->text, "GET");
  s.row->button->onClick.Invoke();
  EXPECT_EQ(s.quest().level, 1);
  // The target is kept as an absolute distance: baseline 3000 plus 1000 for the second level. At
  // 3500 the next click therefore collects nothing.
  EXPECT_FLOAT_EQ(s.quest().need, 4000);
  EXPECT_EQ(s.row->achievementName->text, "Runner 2");
  s.row->button->onClick.Invoke();
  EXPECT_EQ(s.quest().level, 1) << "the next level is not reached yet";
}

TEST(DailyQuests, CollectingTheLastListedLevelHidesTheRowUntilTheReset) {
  QuestScene s;
  // With no stored baseline, 2000 covers both the 500 and the 1000 target, so two collections in a
  // row reach the end of the list.
  s.player.runDist = 2000;
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");  // a first start: the schedule begins now, no reset
  s.Seconds(1.05);
  Signals::Get<SignalAchievementGet>().Dispatch(&s.quest());  // the bus asks the same way as the row
  s.Seconds(1);
  s.row->button->onClick.Invoke();
  EXPECT_TRUE(s.quest().isMaxLevel);
  EXPECT_FALSE(s.row->gameObject().activeSelf());
  // The reset clears the maximum as well as the level, which is what brings the hidden row back.
  s.quests->CheatNextDay();
  s.Seconds(1);
  EXPECT_EQ(s.quest().level, 0);
  EXPECT_TRUE(s.row->gameObject().activeSelf());
}

TEST(DailyQuests, TwoDaysAwayMeanOneResetWithTheCurrentDistanceAsTheBaseline) {
  QuestScene s;
  // The 05:00 boundaries of 11 and 12 January both passed while the player was away.
  s.prefs().SetString("DailyTime", "2026-01-10T06:00:00");
  s.prefs().SetInt("RunDistancelevel", 2);
  s.prefs().SetFloat("RunDistanceoldvalue", 100);
  s.player.runDist = 7000;
  s.Start();
  // Loading alone resets nothing; the stored level stands until the network time arrives.
  EXPECT_EQ(s.quest().level, 2);
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  s.Seconds(1.05);
  EXPECT_EQ(s.quest().level, 0);
  EXPECT_FLOAT_EQ(s.quest().oldValue, 7000);
  // The new baseline of 7000 plus the first target of 500.
  EXPECT_FLOAT_EQ(s.quest().need, 7500);
  // Only the date and hour are compared, since the seconds played after the arrival can be part of
  // the stored time.
  EXPECT_EQ(s.prefs().GetString("DailyTime").substr(0, 13), "2026-01-12T10");
  EXPECT_EQ(DateTimeText(s.quests->nextDailyDate()), "2026-01-13T05:00:00");
  // A second reset would move the baseline to 7300, so the unchanged 7000 shows that the missed
  // days do not come due one after another.
  s.player.runDist = 7300;
  s.Seconds(5);
  EXPECT_FLOAT_EQ(s.quest().oldValue, 7000) << "one reset, however long the absence";
}

TEST(DailyQuests, WithoutNetworkTimeNothingResets) {
  QuestScene s;
  // Years overdue, yet without a network time the schedule does not act on it and leaves the
  // stored text as it was.
  s.prefs().SetString("DailyTime", "2020-01-01T06:00:00");
  s.prefs().SetInt("RunDistancelevel", 1);
  s.prefs().SetFloat("RunDistanceoldvalue", 100);
  s.player.runDist = 900;
  s.Start();
  s.Seconds(10);
  EXPECT_EQ(s.quest().level, 1);
  EXPECT_FLOAT_EQ(s.quest().oldValue, 100);
  EXPECT_FLOAT_EQ(s.quest().progress, 0.8f) << "still measured: 800 of the 1000 of level 2";
  EXPECT_EQ(s.prefs().GetString("DailyTime"), "2020-01-01T06:00:00");
}

TEST(DailyQuests, TheNextBoundaryIsTheSameDayAfterA0430ResetAndTheNextDayAfterA0500One) {
  struct Case {
    const char* stored;
    const char* expected;
  };
  // The boundary is the first 05:00 strictly after the stored reset, so a reset at exactly 05:00
  // already belongs to the new day and waits for the next one.
  for (Case c : {Case{"2026-01-12T04:30:00", "2026-01-12T05:00:00"}, Case{"2026-01-12T05:00:00", "2026-01-13T05:00:00"}}) {
    QuestScene s;
    s.prefs().SetString("DailyTime", c.stored);
    s.Start();
    s.ArriveAt("Mon, 12 Jan 2026 04:40:00 GMT");
    EXPECT_EQ(DateTimeText(s.quests->nextDailyDate()), c.expected) << c.stored;
  }
  QuestScene s;
  s.prefs().SetString("DailyTime", "2026-01-12T04:30:00");
  s.prefs().SetInt("RunDistancelevel", 1);
  s.Start();
  // The clock runs on from the arrival time: 3 seconds later it is 04:59:58, and another 4 carry
  // it past 05:00.
  s.ArriveAt("Mon, 12 Jan 2026 04:59:55 GMT");
  s.Seconds(3);
  EXPECT_EQ(s.quest().level, 1);
  s.Seconds(4);
  EXPECT_EQ(s.quest().level, 0) << "reset once 05:00 has passed";
}

TEST(DailyQuests, ARestartKeepsTheLevelTheBaselineAndTheCooldown) {
  QuestScene s;
  s.questConfigs[0].DaysCooldown = 2;
  s.player.runDist = 1200;
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  s.quests->CheatNextDay();
  s.Seconds(1.05);  // a reset: baseline 1200, cooldown 2
  // The reset has to come before this line, or 1800 would become the baseline. Against 1200 it
  // makes 600, enough for the first target of 500.
  s.player.runDist = 1800;
  s.Seconds(1);
  s.row->button->onClick.Invoke();
  ASSERT_EQ(s.quest().level, 1);
  // The text for 600 of the second target is kept to compare with what the new manager writes into
  // the same row.
  const std::string before = s.row->progressText->text;
  s.engine.SetApplicationFocus(false);
  EXPECT_EQ(s.prefs().GetInt("RunDistancelevel"), 1);
  EXPECT_FLOAT_EQ(s.prefs().GetFloat("RunDistanceoldvalue"), 1200);
  EXPECT_EQ(s.prefs().GetInt("RunDistancedayscooldown"), 2);

  // The manager of the next scene load reads the same record back.
  s.engine.DestroyImmediate(s.quests->gameObject());
  DailyQuests& again = s.engine.Object("Meta again").AddComponent<DailyQuests>();
  again.Init(s.player, s.questConfigs);
  s.Seconds(1.05);
  // The fixture's quest() goes through the manager just destroyed, so the new one is asked
  // directly.
  AchievementData& quest = *again.GetQuest(AchievementType::RunDistance);
  EXPECT_EQ(quest.level, 1);
  EXPECT_FLOAT_EQ(quest.oldValue, 1200);
  EXPECT_EQ(quest.daysCooldown, 2);
  EXPECT_EQ(s.row->progressText->text, before);
}

TEST(DailyQuests, ACooldownOfThreeRestartsTheQuestAtEveryThirdBoundary) {
  QuestScene s;
  s.questConfigs[0].DaysCooldown = 3;
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  std::vector<float> baselines;
  for (int day = 1; day <= 4; ++day) {
    // A different distance each day lets the baseline tell on which day the last reset happened.
    s.player.runDist = 100.0f * day;
    s.quests->CheatNextDay();
    s.Seconds(1.05);
    baselines.push_back(s.quest().oldValue);
  }
  // A new player's cooldown is 0: the first boundary restarts, then every third.
  EXPECT_EQ(baselines, (std::vector<float>{100, 100, 100, 400}));
}

TEST(DailyQuests, AnUnreadableDailyTimeIsLoggedAndTheScheduleStartsFromNow) {
  // Opened before the scene, so that warnings given while the stored values are read are captured
  // too.
  LogCapture log;
  QuestScene s;
  // Not in the year-first form that the game writes itself, so it cannot be read back as a time.
  s.prefs().SetString("DailyTime", "1/10/2026 6:00:00 AM");
  s.prefs().SetInt("RunDistancelevel", 1);
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  s.Seconds(1.05);
  EXPECT_TRUE(log.Contains("DailyTime", LogLevel::Warning));
  EXPECT_EQ(s.prefs().GetString("DailyTime"), "2026-01-12T10:00:00");
  EXPECT_EQ(s.quest().level, 1) << "no reset: the day starts now";
}

}  // namespace
}  // namespace meta_test

namespace meta_test {
namespace {

// Each stored value is unusable in its own way, and each is replaced separately. A time in 2099
// would put off every boundary until then, and a negative baseline would count distance never run.
TEST(DailyQuests, StoredValuesTheGameCannotUseAreLoggedAndReplaced) {
  LogCapture log;
  QuestScene s;
  s.prefs().SetString("DailyTime", "2099-01-01T06:00:00");
  s.prefs().SetInt("RunDistancelevel", -3);
  s.prefs().SetFloat("RunDistanceoldvalue", -50);
  // Taken as it stands, this would hold the quest back for a million boundaries; instead it is
  // brought down to at most 1.
  s.prefs().SetInt("RunDistancedayscooldown", 1000000);
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  s.Seconds(1.05);
  EXPECT_EQ(s.quest().level, 0);
  EXPECT_EQ(s.quest().oldValue, 0.0f);
  EXPECT_LE(s.quest().daysCooldown, 1) << "the quest restarts within its own cooldown";
  EXPECT_EQ(s.prefs().GetString("DailyTime"), "2026-01-12T10:00:00") << "a reset after now is taken as now";
  // Each warning has to name both the key and the rejected value, so the log shows what was stored
  // before it was replaced.
  for (const char* key : {"\"RunDistancelevel\" holds -3", "\"RunDistanceoldvalue\" holds -50",
                          "\"RunDistancedayscooldown\" holds 1000000", "\"DailyTime\" is 2099-01-01T06:00:00"})
    EXPECT_TRUE(log.Contains(key, LogLevel::Warning)) << key;
}

}  // namespace
}  // namespace meta_test
