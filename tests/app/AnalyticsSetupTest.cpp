// ParseOptions' analytics settings and UseAnalytics: the events file in the data folder, the
// collector only with an address, and the further service's key from the environment.
#include "app/AnalyticsSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/HttpAnalyticsCollector.h"
#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/analytics/RecordingAnalytics.h"
#include "support/ScopedVariable.h"

namespace app_test {
namespace {

// Runs command-line arguments through the real option parser, hands the result to UseAnalytics and
// checks which services the engine then holds. Parse plays the part of main by building an
// argument array. Since the key is read from the environment, each test controls that variable
// while it parses.
AppOptions Parse(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "frostfire");
  // Filled only after the insert above, which may move the strings these pointers refer to.
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
  // A refused command line fails the test here, and the defaults returned below let it run on
  // without reading an empty optional.
  EXPECT_TRUE(parsed.options.has_value());
  return parsed.options.value_or(AppOptions{});
}

TEST(AnalyticsSetup, TheDefaultIsTheEventsFileOfTheDataFolderAndNoKey) {
  // Keeps a key set in the developer's own shell from reaching the parser.
  test_support::ScopedVariable noKey("FROSTFIRE_ANALYTICS_KEY", nullptr);
  AppOptions options = Parse({"--data-dir", "some-data"});
  EXPECT_EQ(options.analyticsUrl, "");
  EXPECT_EQ(options.analyticsKey, "");

  Engine engine;
  UseAnalytics(engine, options);
  Analytics& analytics = engine.System<Analytics>();
  ASSERT_NE(analytics.Find<JsonLinesAnalytics>(), nullptr);
  EXPECT_EQ(analytics.Find<JsonLinesAnalytics>()->file(), std::filesystem::path("some-data") / "analytics.jsonl");
  EXPECT_EQ(analytics.Find<HttpAnalyticsCollector>(), nullptr);
  EXPECT_EQ(analytics.Find<RecordingAnalytics>(), nullptr) << "the game keeps no events in memory";
  EXPECT_EQ(analytics.furtherServiceKey(), "");
}

TEST(AnalyticsSetup, AnAddressAddsTheCollectorAndTheKeyComesFromTheEnvironment) {
  // The variable lasts only as long as this lambda. UseAnalytics runs after it has ended, so the
  // key must travel inside the options.
  AppOptions options = [] {
    test_support::ScopedVariable key("FROSTFIRE_ANALYTICS_KEY", "the-key");
    return Parse({"--analytics-url", "http://127.0.0.1:9/events", "--data-dir", "some-data"});
  }();
  EXPECT_EQ(options.analyticsUrl, "http://127.0.0.1:9/events");
  EXPECT_EQ(options.analyticsKey, "the-key");

  Engine engine;
  UseAnalytics(engine, options);
  Analytics& analytics = engine.System<Analytics>();
  // The collector is added beside the events file and does not replace it.
  EXPECT_NE(analytics.Find<JsonLinesAnalytics>(), nullptr);
  EXPECT_NE(analytics.Find<HttpAnalyticsCollector>(), nullptr);
  EXPECT_EQ(analytics.furtherServiceKey(), "the-key");
}

}  // namespace
}  // namespace app_test
