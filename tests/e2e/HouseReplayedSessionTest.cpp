// The recorded house session (replays/house-first-room.replay, written by HouseFirstRoomTest)
// played by the program itself, headless, on a fresh data folder: the saved record holds the
// open house with its first room clean and its first bed bought, and analytics.jsonl the
// house's events after the campfires'.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace e2e_test {
namespace {

TEST(HouseReplayedSession, TheProgramOpensTheHouseCleansTheFirstRoomAndBuysItsBedAgain) {
  TempFolder folder;
  const std::string data = (folder / "data").string();
  const std::string replay = FROSTFIRE_TESTS_DIR "/e2e/replays/house-first-room.replay";
  ProgramRun run = RunProgram("--headless --seed 0 --replay " + replay + " --data-dir " + data);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  ProgramRun dump = RunProgram("--dump-save --data-dir " + data);
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  const std::string record = dump.output.substr(dump.output.find('{'), dump.output.rfind("Other keys:") - dump.output.find('{'));
  const nlohmann::json saved = nlohmann::json::parse(record);
  EXPECT_EQ(saved["campFires"][1]["level"], 2) << record;
  EXPECT_EQ(saved["house"]["level"], 1);
  EXPECT_EQ(saved["house"]["rooms"][0]["beds"][0], "Soft");
  EXPECT_EQ(saved["house"]["rooms"][0]["beds"][1], "None");
  for (const auto& hp : saved["house"]["rooms"][0]["trash"]) EXPECT_LE(hp.get<float>(), 0.0f);

  std::vector<std::string> events;
  std::istringstream lines(folder.Read("data/analytics.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    events.push_back(e["event"].get<std::string>() + (e.contains("data") ? " " + e["data"].dump() : ""));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"first_game_launch", "tutorial_started",
                                              R"(upgrade_fire {"level":"2","number":"0"})",
                                              R"(tutorial {"step_name":"first_campfire","step_number":"1"})",
                                              R"(upgrade_fire {"level":"1","number":"1"})",
                                              R"(upgrade_fire {"level":"2","number":"1"})",
                                              R"(upgrade_house {"level":"1"})",
                                              R"(furniture {"object":"bed","room":"1","upgrade_type":"soft"})"}))
      << "stale replay? rewrite it as HouseFirstRoomTest.cpp says";
}

}  // namespace
}  // namespace e2e_test
