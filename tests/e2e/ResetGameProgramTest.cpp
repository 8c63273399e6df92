// ResetGame as the program runs it: a session that opens the cheats panel with a long press and
// the code, buys money, saves and resets is played by the program in a hidden window (whose
// keypad takes the typed digits); the store is then empty, and the next start is a first run:
// "first_game_launch" is sent again and --dump-save shows nothing but the fresh record.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#if FROSTFIRE_HAS_RENDER

#include <fstream>
#include <sstream>

#include "app/WindowedRun.h"
#include "devtools/CheatsPanelComponent.h"
#include "devtools/DebugConsoleOpener.h"
#include "support/GameRun.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace e2e_test {

using test_support::GameRun;

namespace {

std::vector<std::string> EventNames(const std::string& jsonl) {
  std::vector<std::string> names;
  std::istringstream lines(jsonl);
  for (std::string line; std::getline(lines, line);) names.push_back(nlohmann::json::parse(line)["event"]);
  return names;
}

TEST(ResetGameProgram, TheNextStartIsAFirstRunWithOnlyTheFreshRecordStored) {
  if (!WindowUnavailableReason().empty()) GTEST_SKIP() << WindowUnavailableReason();
  TempFolder folder;
  const std::string data = (folder / "data").string();

  // The session, played headless here and written out in the replay format.
  std::string replay;
  {
    GameRun run;
    Scene& scene = run.engine().scene();
    run.Hold(scene.FindObjectOfType<DebugConsoleOpener>()->gameObject(), 8 * 60 + 1);
    run.Type("2916");
    CheatsPanelComponent& panel = *scene.FindObjectOfType<CheatsPanelComponent>(true);
    ASSERT_TRUE(panel.gameObject().activeInHierarchy());
    run.Press(*panel.MoneyButton);
    run.Press(*panel.SaveButton);
    run.Press(*panel.ResetGameButton);
    ASSERT_TRUE(run.engine().quitRequested());
    replay = run.ReplayText("# open the cheats panel, buy money, save, reset\n");
  }
  std::ofstream(folder / "reset.replay") << replay;

  ProgramRun reset =
      RunProgram("--replay " + (folder / "reset.replay").string() + " --data-dir " + data, "SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(reset.exitCode, 0) << reset.output;
  EXPECT_EQ(reset.output.find("2916"), std::string::npos) << "the code is never shown";
  ProgramRun empty = RunProgram("--dump-save --data-dir " + data);
  EXPECT_NE(empty.output.find("The preference store is empty"), std::string::npos) << empty.output;

  ProgramRun next = RunProgram("--headless --frames 120 --data-dir " + data);
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(EventNames(folder.Read("data/analytics.jsonl")),
            (std::vector<std::string>{"first_game_launch", "tutorial_started", "first_game_launch", "tutorial_started"}));

  ProgramRun dump = RunProgram("--dump-save --data-dir " + data);
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  const size_t open = dump.output.find('{');
  const nlohmann::json saved = nlohmann::json::parse(dump.output.substr(open, dump.output.rfind("Other keys:") - open));
  EXPECT_EQ(saved["reses"]["money"], 0) << "the money bought before the reset is gone";
  EXPECT_EQ(saved["FirstLaunch"], true);
  for (const auto& fire : saved["campFires"]) EXPECT_LE(fire["level"].get<int>(), 1) << dump.output;
}

}  // namespace
}  // namespace e2e_test

#endif
