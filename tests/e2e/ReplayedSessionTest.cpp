// The recorded first minutes (replays/first-fire-trade-upgrade.replay, written by
// FirstFireTradeUpgradeTest) played by the program itself, headless, on a fresh data folder:
// the saved record holds the first fire at level 2 and the first coat, and analytics.jsonl the
// run's events in order.
#include <gtest/gtest.h>

#include "ProgramReplay.h"

namespace e2e_test {
namespace {

TEST(ReplayedSession, TheProgramPlaysTheFirstFireTheSaleAndTheCoatAgain) {
  const ProgramReplay run = PlayReplayInProgram("first-fire-trade-upgrade.replay");
  ASSERT_FALSE(run.saved.is_null());
  EXPECT_EQ(run.saved["campFires"][0]["level"], 2) << run.saved.dump(1);
  EXPECT_EQ(run.saved["hotLevel"], 1);
  EXPECT_EQ(run.events, (std::vector<std::string>{"first_game_launch", "tutorial_started",
                                                  R"(upgrade_fire {"level":"2","number":"0"})",
                                                  R"(tutorial {"step_name":"first_campfire","step_number":"1"})",
                                                  R"(upgrade {"level":"2","type":"clothes"})",
                                                  R"(tutorial {"step_name":"upgrade_cold_resistance","step_number":"2"})"}))
      << "stale replay? rewrite it as FirstFireTradeUpgradeTest.cpp says";
}

}  // namespace
}  // namespace e2e_test
