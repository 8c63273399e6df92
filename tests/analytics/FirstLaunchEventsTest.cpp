// SendFirstLaunchEvents as the level's finishing sequence runs it in the real scene: a fresh
// record sends "first_game_launch" and then "tutorial_started" once; the restarted scene, which
// reads the saved record back, sends neither. Scene 0 carries both SDK singletons.
#include "analytics/FirstLaunchEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsSdkSingletons.h"
#include "framework/PlumeauHelper.h"
#include "engine/Log.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/RecordingAnalytics.h"
#include "framework/Bootstrap.h"
#include "support/GameRun.h"

namespace analytics_test {
namespace {

TEST(FirstLaunchEvents, AFreshRecordSendsTheTwoEventsOnceAndALaterLaunchNone) {
  LogCapture log;
  test_support::GameRun run;
  auto* sent = run.engine().System<Analytics>().Find<RecordingAnalytics>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->names(), (std::vector<std::string>{"first_game_launch", "tutorial_started"}));
  for (const AnalyticsEvent& e : sent->events()) EXPECT_TRUE(e.data.empty()) << e.name << " has no pairs";
  EXPECT_TRUE(log.Contains("=== PlumeauSDK: first_game_launch\n", LogLevel::Info));
  EXPECT_TRUE(log.Contains("=== PlumeauSDK: tutorial_started\n", LogLevel::Info));

  run.Frames(30);
  run.bootstrap().GameRestart(0);
  run.Frames(3);
  EXPECT_TRUE(run.bootstrap().gameStarted());
  EXPECT_EQ(sent->events().size(), 2u) << "the saved record has had its first launch";

  EXPECT_EQ(run.engine().scene().FindObjectsOfType<PublisherAnalyticsSdk>().size(), 1u);
  EXPECT_EQ(run.engine().scene().FindObjectsOfType<FurtherAnalyticsSdk>().size(), 1u);
}

}  // namespace
}  // namespace analytics_test
