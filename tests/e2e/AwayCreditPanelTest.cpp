// The workers' credit on the shipped scene: nothing while the network clock has no time (the
// seconds played meanwhile are kept), the capped credit once the time arrives, the panel and its
// button into the storage pile, and one absence credited once across quits.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/web/ScriptedWebBackend.h"
#include "engine/web/WebRequests.h"
#include "meta/AwayCreditScreen.h"
#include "meta/MetaScene.h"
#include "meta/WorldTimeAPI.h"
#include "player/StorageComponent.h"
#include "support/GameRun.h"

namespace e2e_test {
namespace {

using namespace std::chrono;
using test_support::GameRun;

const char* kServerDate = "Sat, 02 Jan 2027 10:00:00 GMT";
// The same instant as kServerDate in seconds since the epoch. The two must change together,
// because the tests set awayMark as an offset back from this value and expect it to arrive here
// once the date is answered.
const int64_t kServerSeconds = duration_cast<seconds>((sys_days{2027y / 1 / 2} + 10h).time_since_epoch()).count();

// Looks the screen up anew on each call, since the tests reload the scene; the true lets the
// search find the panel while it is hidden.
AwayCreditScreen& Panel(GameRun& run) {
  auto* screen = run.engine().scene().FindObjectOfType<AwayCreditScreen>(true);
  EXPECT_NE(screen, nullptr);
  return *screen;
}

bool Shown(GameRun& run) { return Panel(run).gameObject().activeInHierarchy(); }

TEST(AwayCreditPanel, WaitsForTheNetworkTimeCreditsTheCappedAbsenceOnceAndCollectsIntoThePile) {
  meta_test::ScopedTimeZone zone("UTC0");
  GameRun run;
  run.Frames(2);
  PlayerData& player = run.player();
  for (float food : {0.5f, 1.0f, 0.2f, 0.0f}) {  // three fed, one hungry
    auto worker = std::make_shared<WorkerData>();
    worker->food = food;
    player.workers.push_back(worker);
  }
  // The expected amounts follow from the cap: 3 fed workers times 3 hours make 9 worker-hours, and
  // 360 wood and 144 stone are 40 and 16 for each. Counting the full five hours would give 600 and
  // 240.
  player.awayMark = kServerSeconds - 5 * 3600;  // five hours away: three are credited
  player.storage = {ResourceType::stone};
  player.awayPlayed = 0;

  // Half a second of play at 60 frames a second, which awayPlayed must show below.
  run.Frames(30);
  EXPECT_FALSE(WorldTimeAPI::Instance()->isTimeLoaded());
  EXPECT_TRUE(player.awayCredit.empty()) << "no network time, no credit: the device's clock is never asked";
  EXPECT_FALSE(Shown(run));
  EXPECT_EQ(player.awayMark, kServerSeconds - 5 * 3600);
  EXPECT_NEAR(player.awayPlayed, 0.5f, 0.02f) << "the seconds played meanwhile are no absence";

  run.engine().System<WebRequests>().Find<ScriptedWebBackend>()->AnswerDate(kServerDate);
  ASSERT_TRUE(run.Until([&] { return Shown(run); }, 5.0));
  const std::string text = "While you were away, your 3 workers gathered 360 wood and 144 stone";
  EXPECT_EQ(Panel(run).message->text, text);
  EXPECT_EQ(player.storage.size(), 1u) << "collected only by the button";
  // The mark moves when the credit is granted, not when it is collected, so the same hours cannot
  // be credited again. The 5 s tolerance matches the longest wait above.
  EXPECT_NEAR(static_cast<double>(player.awayMark), static_cast<double>(kServerSeconds), 5.0);
  const auto saved = nlohmann::json::parse(run.SavedRecord());
  EXPECT_EQ(saved["awayCredit"].size(), 2u) << "the credit and the moved mark are saved together";
  EXPECT_NEAR(saved["awayMark"].get<double>(), static_cast<double>(kServerSeconds), 5.0);

  // A quit before collecting: the same credit waits, not a second one.
  run.engine().LoadScene(0);
  run.Frames(3);
  ASSERT_TRUE(Shown(run));
  EXPECT_EQ(Panel(run).message->text, text);

  run.Press(*Panel(run).collect);
  run.Frames(2);
  EXPECT_FALSE(Shown(run));
  // The stone already in the pile stays, and the credit is added to it: 1 + 360 + 144 = 505.
  EXPECT_EQ(run.player().storage.size(), 1u + 360u + 144u);
  EXPECT_EQ(run.game().storage->reses.size(), run.player().storage.size()) << "the pile shows what it holds";
  EXPECT_TRUE(run.player().awayCredit.empty());
  EXPECT_EQ(nlohmann::json::parse(run.SavedRecord())["storage"].size(), 505u);

  // And back again: that absence is counted.
  run.engine().LoadScene(0);
  run.Frames(3);
  EXPECT_FALSE(Shown(run));
  EXPECT_EQ(run.player().storage.size(), 505u);
}

// One fed worker and one hour away would normally earn a credit, and the hour is below the
// three-hour cap, so the full pile is what withholds it.
TEST(AwayCreditPanel, AFullPileTakesNoCredit) {
  meta_test::ScopedTimeZone zone("UTC0");
  GameRun run;
  run.Frames(2);
  auto worker = std::make_shared<WorkerData>();
  worker->food = 1;
  run.player().workers.push_back(worker);
  run.player().awayMark = kServerSeconds - 3600;
  run.player().storage.assign(10000, ResourceType::wood);
  run.engine().System<WebRequests>().Find<ScriptedWebBackend>()->AnswerDate(kServerDate);
  // Waits for the clock rather than the panel, which is not expected to open; the two frames after
  // it give the credit its chance to appear before the checks.
  ASSERT_TRUE(run.Until([&] { return WorldTimeAPI::Instance()->isTimeLoaded(); }, 5.0));
  run.Frames(2);
  EXPECT_FALSE(Shown(run));
  EXPECT_TRUE(run.player().awayCredit.empty());
  EXPECT_EQ(run.player().storage.size(), 10000u);
  // The mark moves although nothing was granted, so making room in the pile later does not bring
  // this hour back.
  EXPECT_NEAR(static_cast<double>(run.player().awayMark), static_cast<double>(kServerSeconds), 5.0) << "the absence is spent";
}

}  // namespace
}  // namespace e2e_test
