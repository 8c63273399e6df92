// AutoplayBot on the shipped content, in the test's own engine: from a fresh save it plays
// through the real pointer input, past the house and its first bed; the full run reaches the
// tutorial's end within 40 simulated minutes, no step taking more than a third of it, and a
// restart from the store restores everything; past it, the bot wins the first settlement and
// lights the next one's second campfire. Also the program's --autoplay with --report,
// --report-plot and the analytics a whole run sends; and the shipped house naming its way in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "app/BotView.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "data/CampFire.h"
#include "data/GameData.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "data/RoomData.h"
#include "data/WorkerData.h"
#include "framework/Bootstrap.h"
#include "support/GameRun.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "world/LevelComponent.h"

namespace e2e_test {

using test_support::GameRun;
using test_support::kFrameTime;

namespace {

// Frames of the bot's play until `done` or `minutes` of simulated time; whether `done` holds.
template <class Done>
bool Play(GameRun& run, AutoplayBot& bot, float minutes, Done done) {
  const int frames = static_cast<int>(minutes * 60.0f / kFrameTime);
  for (int i = 0; i < frames && !done(); ++i) {
    bot.BeforeFrame(run.engine());
    run.engine().Tick(kFrameTime);
  }
  return done();
}

bool AtOrPast(const PlayerData& player, TutorStep step) {
  return static_cast<int>(player.tutorialStep) >= static_cast<int>(step);
}

class Autoplay : public testing::TestWithParam<uint32_t> {};

TEST_P(Autoplay, PlaysThroughTheHouseAndBuysTheFirstBedByPointerAlone) {
  GameRun run(GetParam());
  AutoplayBot bot;
  ASSERT_TRUE(Play(run, bot, 15.0f, [&] { return AtOrPast(run.player(), TutorStep::feedWorker); }))
      << "stopped at step " << static_cast<int>(run.player().tutorialStep);
  const PlayerData& player = run.player();
  EXPECT_GE(player.campFires.at(0)->level, 2);
  EXPECT_GE(player.campFires.at(1)->level, 2);
  EXPECT_GE(player.house->level, 1);
  EXPECT_GT(player.hotLevel, 0);
  EXPECT_GT(player.capacityLevel, 0);
  EXPECT_NE(player.house->rooms.at(0)->beds.at(0), EnviromentLevelType::None);
  EXPECT_TRUE(run.game().house->rooms.at(0)->cleared);
}

// The whole tutorial, from the first tree to the fourth campfire, within 40 simulated minutes,
// with no step taking more than a third of the time; then a restart from the store.
TEST_P(Autoplay, FinishesTheTutorialWithinFortyMinutesAndARestartRestoresEverything) {
  GameRun run(GetParam());
  AutoplayBot bot;
  std::vector<std::pair<TutorStep, float>> ends;  // each step and the time it ended
  TutorStep step = run.player().tutorialStep;
  const bool finished = Play(run, bot, 40.0f, [&] {
    if (run.player().tutorialStep != step) {
      ends.emplace_back(step, run.engine().time().timeSinceLevelLoad());
      step = run.player().tutorialStep;
    }
    return bot.finished();
  });
  ASSERT_TRUE(finished) << "stopped at step " << EnumName(run.player().tutorialStep);
  EXPECT_EQ(run.player().tutorialStep, TutorStep::end);
  const float total = run.engine().time().timeSinceLevelLoad();
  EXPECT_GE(total, 10.0f * 60.0f) << "the tutorial is not a few minutes' walk";
  float from = 0;
  for (const auto& [ended, at] : ends) {
    EXPECT_LE(at - from, total / 3.0f) << EnumName(ended) << " takes more than a third of the tutorial";
    from = at;
  }
  EXPECT_FALSE(run.player().workers.empty() || run.game().workers.empty()) << "the bed brought a worker";

  // The restart saves and reloads the scene at the end of its frame; what it saved must come back.
  run.bootstrap().GameRestart(0);
  const std::string saved = run.SavedRecord();
  ASSERT_FALSE(saved.empty());
  run.Frames(3);
  const nlohmann::json before = nlohmann::json::parse(saved);
  const nlohmann::json after = nlohmann::json::parse(run.SavedRecord());
  for (const char* field : {"campFires", "house", "reses", "storage", "tutorialStep", "capacityLevel", "hotLevel"})
    EXPECT_EQ(after[field], before[field]) << field;
  ASSERT_EQ(after["workers"].size(), before["workers"].size());
  for (size_t i = 0; i < before["workers"].size(); ++i) {
    for (const char* field : {"room", "bed", "bedPlaceNumber"})
      EXPECT_EQ(after["workers"][i][field], before["workers"][i][field]) << "worker " << i << " " << field;
    // Hunger goes on in the frames after the reload.
    EXPECT_NEAR(after["workers"][i]["food"].get<float>(), before["workers"][i]["food"].get<float>(), 0.5f);
  }
  EXPECT_EQ(run.game().workers.size(), before["workers"].size()) << "the workers walk again";
}

// Past the tutorial: the arrow leads to each level the settlement's goal needs, the bot wins the
// first settlement, presses the win panel's button and lights the next one's second campfire.
TEST_P(Autoplay, WinsTheFirstSettlementAndLightsTheSecondCampfireOfTheNext) {
  GameRun run(GetParam());
  AutoplayBot bot;
  const bool through = Play(run, bot, 150.0f, [&] { return bot.playedThrough(); });
  ASSERT_TRUE(through) << "stopped in level " << run.player().Level << " at step " << EnumName(run.player().tutorialStep);
  EXPECT_EQ(run.player().Level, 1) << "won once";
  EXPECT_EQ(run.game().level->gameObject().name, "Level_2");
  EXPECT_GT(run.player().campFires.at(1)->level, 0);
  EXPECT_EQ(run.player().tutorialStep, TutorStep::end);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Autoplay, testing::Values(0u, 1u, 2u));

// The shipped house names the points of its way in, and they lie where the way needs them: the
// door step and the front corners outside the footprint, the hall inside, the doorway between.
TEST(AutoplayHouse, TheShippedHouseNamesItsWayIn) {
  GameRun run;
  ASSERT_NE(run.game().house.get(), nullptr);
  const std::optional<BotView::HouseWay> way = HouseWayOf(run.game().house->transform());
  ASSERT_TRUE(way) << "House.json lacks a point of the way in; rerun scripts/make_house.py";
  auto inside = [&](glm::vec3 p) { return std::abs(p.x) < way->footprint.x && std::abs(p.z) < way->footprint.z; };
  EXPECT_FALSE(inside(way->doorStep));
  EXPECT_FALSE(inside(way->cornerLeft));
  EXPECT_FALSE(inside(way->cornerRight));
  EXPECT_TRUE(inside(way->hall));
  EXPECT_LT(way->doorStep.z, way->doorway.z);
  EXPECT_LT(way->doorway.z, way->hall.z);
  EXPECT_LT(way->cornerLeft.x, -way->footprint.x);
  EXPECT_GT(way->cornerRight.x, way->footprint.x);
}

TEST(AutoplayProgram, PlaysToTheEndAndWritesTheReportItsChartAndEveryTutorialEvent) {
  TempFolder folder;
  const std::string json = (folder / "r.json").string(), svg = (folder / "r.svg").string();
  ProgramRun run = RunProgram("--headless --autoplay --report " + json + " --report-plot " + svg + " --data-dir " +
                              (folder / "data").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("autoplay: 3 min, step "), std::string::npos) << "progress every simulated minute";

  const nlohmann::json report = nlohmann::json::parse(folder.Read("r.json"));
  EXPECT_TRUE(report["finished"].get<bool>());
  const auto& steps = report["steps"];
  ASSERT_EQ(steps.size(), 14u) << steps.dump();
  const std::vector<std::string> first = {"upgradeFirstCampfire", "sellForHot", "sellForBag", "openSecondCampFire",
                                          "openHouse", "cleanRoom", "buyBed"};
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(steps[i]["step"], first[i]);
  EXPECT_EQ(steps.back()["step"], "upgradeFourthCampfire");
  float last = 0;
  for (const auto& step : steps) {
    EXPECT_GE(step["endedAt"].get<float>(), last) << "steps end in order";
    last = step["endedAt"].get<float>();
  }
  const auto& samples = report["samples"];
  ASSERT_GE(samples.size(), static_cast<size_t>(last) - 1);
  for (size_t i = 1; i < samples.size(); ++i)
    EXPECT_NEAR(samples[i]["t"].get<float>() - samples[i - 1]["t"].get<float>(), 1.0f, 0.02f) << "one a second";
  // The run plays on past the tutorial: its end is found among the samples.
  const auto tutorialEnd = std::find_if(samples.begin(), samples.end(), [&](const nlohmann::json& sample) {
    return sample["t"].get<float>() >= last;
  });
  ASSERT_NE(tutorialEnd, samples.end());
  EXPECT_EQ((*tutorialEnd)["campfires"][3], 1) << "the fourth campfire lit";
  EXPECT_TRUE(samples.back().contains("money") && samples.back().contains("wood"));
  // The first settlement won, then the next one's second campfire lit, on one time line.
  const auto& levels = report["levels"];
  ASSERT_EQ(levels.size(), 2u) << levels.dump();
  EXPECT_EQ(levels[0]["level"], "Level_1");
  EXPECT_TRUE(levels[0]["won"].get<bool>());
  EXPECT_GT(levels[0]["endedAt"].get<float>(), last) << "won after the tutorial";
  EXPECT_EQ(levels[1]["level"], "Level_2");
  EXPECT_FALSE(levels[1]["won"].get<bool>());
  EXPECT_GE(levels[1]["startedAt"].get<float>(), levels[0]["endedAt"].get<float>());
  EXPECT_EQ(samples.back()["settlement"], 2);
  EXPECT_GT(samples.back()["campfires"][1], 0) << "the next settlement's second campfire lit";

  const std::string chart = folder.Read("r.svg");
  EXPECT_EQ(chart.rfind("<svg", 0), 0u);
  EXPECT_NE(chart.find("simulated minutes"), std::string::npos) << "a labelled time axis";
  EXPECT_NE(chart.find(">campfire 1<"), std::string::npos) << "a legend";
  EXPECT_NE(chart.find(">buyBed<"), std::string::npos) << "step marks";
  EXPECT_NE(chart.find("settlement 2 (Level_2)"), std::string::npos) << "both settlements named";
  EXPECT_NE(chart.find(">won<"), std::string::npos) << "the victory marked";
  EXPECT_NE(chart.find("<polyline"), std::string::npos);

  // Every event the tutorial's path sends, a furnishing's "furniture" among them.
  std::set<std::string> names;
  bool furnishing = false;
  std::istringstream lines(folder.Read("data/analytics.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    names.insert(event["event"].get<std::string>());
    if (event["event"] == "furniture" && event["data"]["object"] != "bed") furnishing = true;
  }
  for (const char* name : {"first_game_launch", "tutorial_started", "tutorial", "tutorial_completed", "upgrade_fire",
                           "upgrade_house", "furniture", "upgrade"})
    EXPECT_TRUE(names.count(name)) << name;
  EXPECT_TRUE(furnishing) << "the bot buys one furnishing on its way";
}

TEST(AutoplayProgram, ReportOptionsNeedTheBotAndTheBotNoReplay) {
  EXPECT_EQ(RunProgram("--headless --frames 1 --report r.json").exitCode, 2);
  EXPECT_EQ(RunProgram("--headless --autoplay --replay x.replay").exitCode, 2);
}

}  // namespace
}  // namespace e2e_test
