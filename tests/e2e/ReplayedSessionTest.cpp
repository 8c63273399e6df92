// The recorded first minutes (replays/first-fire-trade-upgrade.replay, written by
// FirstFireTradeUpgradeTest) played by the program itself, headless, on a fresh data folder:
// the saved record holds the first fire at level 2 and the first coat, and analytics.jsonl the
// run's events in order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace e2e_test {
namespace {

TEST(ReplayedSession, TheProgramPlaysTheFirstFireTheSaleAndTheCoatAgain) {
  TempFolder folder;
  const std::string data = (folder / "data").string();
  const std::string replay = FROSTFIRE_TESTS_DIR "/e2e/replays/first-fire-trade-upgrade.replay";
  ProgramRun run = RunProgram("--headless --seed 0 --replay " + replay + " --data-dir " + data);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  ProgramRun dump = RunProgram("--dump-save --data-dir " + data);
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  const std::string record = dump.output.substr(dump.output.find('{'), dump.output.rfind("Other keys:") - dump.output.find('{'));
  const nlohmann::json saved = nlohmann::json::parse(record);
  EXPECT_EQ(saved["campFires"][0]["level"], 2) << record;
  EXPECT_EQ(saved["hotLevel"], 1);

  std::vector<std::string> events;
  std::istringstream lines(folder.Read("data/analytics.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    events.push_back(e["event"].get<std::string>() + (e.contains("data") ? " " + e["data"].dump() : ""));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"first_game_launch", "tutorial_started",
                                              R"(upgrade_fire {"level":"2","number":"0"})",
                                              R"(tutorial {"step_name":"first_campfire","step_number":"1"})",
                                              R"(upgrade {"level":"2","type":"clothes"})",
                                              R"(tutorial {"step_name":"upgrade_cold_resistance","step_number":"2"})"}))
      << "stale replay? rewrite it as FirstFireTradeUpgradeTest.cpp says";
}

}  // namespace
}  // namespace e2e_test
