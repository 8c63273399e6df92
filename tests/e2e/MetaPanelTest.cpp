// The meta progression in the shipped game, through the real input path: the HUD's Goals
// button opens the panel, the money achievement's row pays its reward, the daily tab shows
// "NO INTERNET" while the network clock has no answer (the game goes on), and once the time
// arrives its collect button pays the daily reward and stores "RewardTime".
#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/web/ScriptedWebBackend.h"
#include "engine/web/WebRequests.h"
#include "meta/AchievementScreen.h"
#include "meta/AchievementUIComponent.h"
#include "meta/DailyRewards.h"
#include "support/GameRun.h"

namespace e2e_test {

using test_support::GameRun;

namespace {

float Money(GameRun& run) { return run.player().reses[ResourceType::money]; }

TEST(MetaPanel, TheHudButtonOpensGoalsAndTheirRewardsArePaid) {
  GameRun run;
  AchievementScreen* screen = run.engine().scene().FindObjectOfType<AchievementScreen>(true);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->OpenPanelButton && screen->DailyButton && screen->ExitButton);
  EXPECT_FALSE(screen->gameObject().activeInHierarchy());
  run.Press(*screen->OpenPanelButton);
  ASSERT_TRUE(screen->gameObject().activeInHierarchy());
  EXPECT_TRUE(screen->AchievementsPanel->activeInHierarchy());

  // The first money target of the shipped configuration is 50, paid with 10.
  run.player().reses[ResourceType::money] = 50;
  run.Frames(70);
  AchievementUIComponent* row = nullptr;
  for (AchievementUIComponent* r : run.engine().scene().FindObjectsOfType<AchievementUIComponent>())
    if (!r->quest && r->configType == AchievementType::Money) row = r;
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->progressPercents->text, "GET");
  EXPECT_EQ(screen->OpenPanelText->text, "1");
  ASSERT_TRUE(row->button);
  run.Press(*row->button);
  EXPECT_FLOAT_EQ(Money(run), 60);

  run.Press(*screen->DailyButton);
  DailyRewards* daily = DailyRewards::Instance();
  ASSERT_NE(daily, nullptr);
  ASSERT_TRUE(daily->countdownText && daily->collectButton);
  EXPECT_TRUE(daily->countdownText->gameObject().activeInHierarchy());
  EXPECT_EQ(daily->countdownText->text, "NO INTERNET");
  EXPECT_FALSE(daily->collectButton->gameObject().activeInHierarchy());
  run.Frames(300);
  EXPECT_EQ(daily->countdownText->text, "NO INTERNET") << "the game goes on without the network time";

  auto* web = run.engine().System<WebRequests>().Find<ScriptedWebBackend>();
  ASSERT_NE(web, nullptr);
  web->AnswerDate("Mon, 12 Jan 2026 10:00:00 GMT");
  run.Frames(130);
  EXPECT_EQ(daily->countdownText->text, "GET YOUR REWARD");
  ASSERT_TRUE(daily->collectButton->gameObject().activeInHierarchy());
  run.Press(*daily->collectButton);
  EXPECT_FLOAT_EQ(Money(run), 160) << "the daily reward of the shipped configuration";
  EXPECT_TRUE(run.engine().System<PlayerPrefs>().HasKey("RewardTime"));
  run.Press(*screen->ExitButton);
  EXPECT_FALSE(screen->gameObject().activeInHierarchy());
  EXPECT_TRUE(screen->OpenPanelButton->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace e2e_test
