// The program's analytics: a headless run on a fresh data folder leaves the first launch's
// events in analytics.jsonl, a later run adds none of them; --analytics-url also POSTs them,
// is refused in one line when it is no http address, and a collector that cannot be reached
// leaves the run going; the further service's key (FROSTFIRE_ANALYTICS_KEY) is never shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#if __has_include(<httplib.h>)
#include "support/LoopbackCollector.h"
#endif

namespace app_test {
namespace {

using nlohmann::json;

// The events of the file, in order; each line must be one JSON object.
std::vector<std::string> EventNames(const std::string& jsonLines) {
  std::vector<std::string> names;
  std::istringstream in(jsonLines);
  std::string line;
  while (std::getline(in, line)) {
    json event = json::parse(line, nullptr, false);
    EXPECT_TRUE(event.is_object()) << line;
    if (!event.is_object()) continue;
    EXPECT_TRUE(event.contains("time")) << line;
    names.push_back(event.value("event", ""));
  }
  return names;
}

class AnalyticsProgram : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string Data() const { return (folder / "data").string(); }
};

TEST_F(AnalyticsProgram, AFreshDataFolderGetsTheFirstLaunchEventsOnceInTheEventsFile) {
  ProgramRun first = RunProgram("--headless --frames 10 --data-dir " + Data());
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::vector<std::string> expected{"first_game_launch", "tutorial_started"};
  EXPECT_EQ(EventNames(folder.Read("data/analytics.jsonl")), expected);

  ProgramRun second = RunProgram("--headless --frames 10 --data-dir " + Data());
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(EventNames(folder.Read("data/analytics.jsonl")), expected) << "the saved record has had its first launch";
}

TEST_F(AnalyticsProgram, TheFurtherServicesKeyIsNeverShown) {
  ProgramRun run =
      RunProgram("--headless --frames 10 --data-dir " + Data(), "FROSTFIRE_ANALYTICS_KEY=sekr1t-4nalytics-key");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("sekr1t"), std::string::npos) << run.output;
  for (const char* file : {"data/frostfire.log", "data/analytics.jsonl"})
    EXPECT_EQ(folder.Read(file).find("sekr1t"), std::string::npos) << file;
  ProgramRun help = RunProgram("--help", "FROSTFIRE_ANALYTICS_KEY=sekr1t-4nalytics-key");
  EXPECT_NE(help.output.find("FROSTFIRE_ANALYTICS_KEY"), std::string::npos) << "--help names the setting";
  EXPECT_EQ(help.output.find("sekr1t"), std::string::npos);
}

TEST_F(AnalyticsProgram, AnAnalyticsUrlThatIsNoHttpAddressEndsWithOneLineAndExitCode2) {
  for (const std::string url : {"ftp://example.org/events", "example.org", "http://"}) {
    ProgramRun run = RunProgram("--headless --frames 1 --analytics-url " + url + " --data-dir " + Data());
    EXPECT_EQ(run.exitCode, 2) << url << ": " << run.output;
    EXPECT_NE(run.output.find("--analytics-url"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

#if __has_include(<httplib.h>)
TEST_F(AnalyticsProgram, TheCollectorGetsTheEventsAndAnUnreachableOneLeavesTheRunGoing) {
  LoopbackCollector collector;
  ProgramRun run = RunProgram("--headless --frames 30 --analytics-url " + collector.Url() + " --data-dir " + Data());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> bodies = collector.bodies();
  ASSERT_EQ(bodies.size(), 2u) << run.output;
  // Both requests are in flight at once, so they may arrive in either order.
  std::vector<std::string> names;
  for (const std::string& body : bodies) names.push_back(json::parse(body)["event"]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"first_game_launch", "tutorial_started"}));

  LoopbackCollector closed;
  closed.Stop();
  TempFolder fresh("unreachable");
  ProgramRun unreachable = RunProgram("--headless --frames 30 --analytics-url " + closed.Url() + " --data-dir " +
                                      (fresh / "data").string());
  EXPECT_EQ(unreachable.exitCode, 0) << unreachable.output;
  EXPECT_EQ(EventNames(fresh.Read("data/analytics.jsonl")).size(), 2u) << "the file still gets every event";
  std::string log = fresh.Read("data/frostfire.log");
  size_t first = log.find("Analytics collector");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("Analytics collector", first + 1), std::string::npos) << "logged once: " << log;
}
#endif

}  // namespace
}  // namespace app_test
