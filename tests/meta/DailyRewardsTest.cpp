// DailyRewards: ready at once for a player who never collected, announced once and shown on the
// daily badge; the 05:00 boundary after a collection at 04:59 and at 05:00; requests while not
// ready or offline change nothing; the collection listener registered after the bus is cleared;
// an unreadable "RewardTime"; EnableReward; the daily tab's countdown and collect button.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "meta/DailySignals.h"
#include "meta/MetaScene.h"

namespace meta_test {
namespace {

struct RewardScene : MetaScene {
  int ready = 0;
  int got = 0;
  void Start() {
    Build();
    Init();
    Signals::Get<SignalDailyRewardReady>().AddUnownedListener([this] { ++ready; });
    Signals::Get<SignalDailyRewardGot>().AddUnownedListener([this] { ++got; });
  }
  void Collect() { Signals::Get<SignalDailyRewardGet>().Dispatch(); }
};

TEST(DailyRewards, AFirstRunWithNetworkIsReadyWithinTwoSecondsAnnouncedOnce) {
  RewardScene s;
  s.Start();
  s.Seconds(3);
  EXPECT_EQ(s.countdown->text, "NO INTERNET");
  EXPECT_FALSE(s.collect->gameObject().activeSelf());
  EXPECT_FALSE(s.rewards->rewardReady);
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  s.Seconds(2.05);
  EXPECT_TRUE(s.rewards->rewardReady);
  EXPECT_EQ(s.ready, 1);
  EXPECT_EQ(s.screen->daily(), 1);
  EXPECT_EQ(s.countdown->text, "GET YOUR REWARD");
  EXPECT_TRUE(s.collect->gameObject().activeSelf());
  s.Seconds(10);
  EXPECT_EQ(s.ready, 1) << "announced once";
}

TEST(DailyRewards, CollectedAt0459ItIsReadyAgainAt0500) {
  RewardScene s;
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 04:58:50 GMT");
  s.Seconds(10);
  ASSERT_TRUE(s.rewards->rewardReady);
  s.collect->onClick.Invoke();  // the daily tab's button asks through the bus
  EXPECT_EQ(s.got, 1);
  EXPECT_FALSE(s.rewards->rewardReady);
  EXPECT_EQ(s.prefs().GetString("RewardTime").substr(0, 17), "2026-01-12T04:59:");
  s.Seconds(45);  // 04:59:45
  EXPECT_FALSE(s.rewards->rewardReady);
  EXPECT_EQ(s.screen->daily(), 0);
  EXPECT_EQ(s.countdown->text.substr(0, 4), "0:0:");
  s.Seconds(17);  // 05:00:02
  EXPECT_TRUE(s.rewards->rewardReady);
  EXPECT_EQ(s.ready, 2);
}

TEST(DailyRewards, CollectedAt0500ItIsReadyAt0500TheNextDay) {
  RewardScene s;
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 04:59:58 GMT");
  s.Seconds(2.05);  // ready at 05:00:00
  ASSERT_TRUE(s.rewards->rewardReady);
  s.Collect();
  EXPECT_EQ(s.prefs().GetString("RewardTime"), "2026-01-12T05:00:00");
  s.Seconds(4);
  EXPECT_FALSE(s.rewards->rewardReady);
  EXPECT_EQ(DateTimeText(s.rewards->nextRewardDate()), "2026-01-13T05:00:00");
  EXPECT_EQ(s.countdown->text.substr(0, 6), "23:59:");
}

TEST(DailyRewards, ARequestWhileNotReadyOrOfflineChangesNothing) {
  {
    RewardScene offline;
    offline.Start();
    offline.Seconds(3);
    offline.Collect();
    EXPECT_EQ(offline.got, 0);
    EXPECT_FALSE(offline.prefs().HasKey("RewardTime"));
  }
  RewardScene s;
  s.prefs().SetString("RewardTime", "2026-01-12T06:00:00");
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  s.Seconds(3);
  ASSERT_FALSE(s.rewards->rewardReady);
  s.Collect();
  EXPECT_EQ(s.got, 0);
  EXPECT_EQ(s.prefs().GetString("RewardTime"), "2026-01-12T06:00:00");
}

// The level's finishing step clears the bus after the managers woke: a listener made at wake
// would be gone, so collection listens from Listen(), called after the clearing.
TEST(DailyRewards, CollectionListensFromTheFinishingStepAfterTheBusIsCleared) {
  RewardScene s;
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  s.Seconds(2.05);
  Signals::ClearAll();
  Signals::Get<SignalDailyRewardGot>().AddUnownedListener([&] { ++s.got; });
  s.Collect();
  EXPECT_EQ(s.got, 0) << "cleared with the bus";
  s.rewards->Listen();
  s.rewards->Listen();  // again: still one listener
  s.Collect();
  EXPECT_EQ(s.got, 1);
}

TEST(DailyRewards, AnUnreadableRewardTimeIsLoggedAndCountsAsNeverCollected) {
  LogCapture log;
  RewardScene s;
  s.prefs().SetString("RewardTime", "12.01.2026 06:00:00");
  s.Start();
  EXPECT_TRUE(log.Contains("RewardTime", LogLevel::Warning));
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  s.Seconds(2.05);
  EXPECT_TRUE(s.rewards->rewardReady);
}

TEST(DailyRewards, EnableRewardMakesItReadyAtTheNextCheck) {
  RewardScene s;
  s.prefs().SetString("RewardTime", "2026-01-12T06:00:00");
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  s.Seconds(3);
  ASSERT_FALSE(s.rewards->rewardReady);
  s.rewards->EnableReward();
  s.Seconds(2.05);
  EXPECT_TRUE(s.rewards->rewardReady);
  EXPECT_EQ(s.screen->daily(), 1);
}

}  // namespace
}  // namespace meta_test

namespace meta_test {
namespace {

TEST(DailyRewards, ACollectionStoredAfterNowCountsAsNowAndTheRewardComesAtTheNextBoundary) {
  LogCapture log;
  RewardScene s;
  s.prefs().SetString("RewardTime", "2099-06-01T12:00:00");
  s.Start();
  s.ArriveAt("Mon, 12 Jan 2026 04:59:50 GMT");
  s.Seconds(3);
  EXPECT_FALSE(s.rewards->rewardReady) << "collected, as far as the game can tell, just now";
  EXPECT_TRUE(log.Contains("\"RewardTime\" is 2099-06-01T12:00:00", LogLevel::Warning));
  s.Seconds(10);  // past 05:00
  EXPECT_TRUE(s.rewards->rewardReady) << "not in 2099";
}

}  // namespace
}  // namespace meta_test
