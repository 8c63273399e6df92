// The recorded house session (replays/house-first-room.replay, written by HouseFirstRoomTest)
// played by the program itself, headless, on a fresh data folder: the saved record holds the
// open house with its first room clean and its first bed bought, and analytics.jsonl the
// house's events after the campfires'.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProgramReplay.h"

namespace e2e_test {
namespace {

TEST(HouseReplayedSession, TheProgramOpensTheHouseCleansTheFirstRoomAndBuysItsBedAgain) {
  const ProgramReplay run = PlayReplayInProgram("house-first-room.replay");
  ASSERT_FALSE(run.saved.is_null());
  const nlohmann::json& saved = run.saved;
  EXPECT_EQ(saved["campFires"][1]["level"], 2) << saved.dump(1);
  EXPECT_EQ(saved["house"]["level"], 1);
  EXPECT_EQ(saved["house"]["rooms"][0]["beds"][0], "Soft");
  EXPECT_EQ(saved["house"]["rooms"][0]["beds"][1], "None");
  for (const auto& hp : saved["house"]["rooms"][0]["trash"]) EXPECT_LE(hp.get<float>(), 0.0f);

  EXPECT_EQ(run.events, (std::vector<std::string>{"first_game_launch", "tutorial_started",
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
