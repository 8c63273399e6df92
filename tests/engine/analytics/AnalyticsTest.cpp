// Analytics (the engine's service), RecordingAnalytics, AnalyticsEvent::ToJson and
// JsonLinesAnalytics: events stamped with the device clock, fanned out to every backend, and
// appended to the JSON lines file one object a line, across runs; a file that cannot be
// written is one clear error and the game goes on.
#include "engine/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/analytics/RecordingAnalytics.h"
#include "support/TempFolder.h"

namespace engine_test {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// 2026-12-23T07:30:05Z
const DeviceClock::TimePoint kMorning = DeviceClock::TimePoint(std::chrono::seconds(1798011005));

// Fixes the engine's clock at `now`, which the callback holds by value, so the time does not
// advance between events and exact stamps can be compared.
void SetClock(Engine& engine, DeviceClock::TimePoint now) {
  engine.System<DeviceClock>().SetNow([now] { return now; });
}

// Parses each line by itself. With exceptions off, a bad line gives a discarded value, which fails
// the expectation but is still added, so the result has one entry for each line and the caller's
// count holds.
std::vector<json> Lines(const std::string& text) {
  std::vector<json> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    json parsed = json::parse(line, nullptr, /*allow_exceptions=*/false);
    EXPECT_FALSE(parsed.is_discarded()) << "not one JSON object: " << line;
    EXPECT_TRUE(parsed.is_object()) << line;
    out.push_back(parsed);
  }
  return out;
}

TEST(Analytics, KeepsEventsInMemoryUntilGivenABackendAndStampsThemWithTheDeviceClock) {
  Engine engine;
  SetClock(engine, kMorning);
  Analytics& analytics = engine.System<Analytics>();
  analytics.CustomEvent("first_game_launch");
  analytics.CustomEvent("upgrade", {{"type", "speed"}, {"level", "2"}});
  // The level number travels in this value: both progression calls below are given it, and the
  // recorded event must carry 3. Custom events carry no level at all.
  LevelProgression level = analytics.Progression(3);
  analytics.ProgressionStart(level, {});
  analytics.ProgressionFailed(level, {{"reason", "cold"}});

  // Looked up only after the sends, since no backend was given and sending is what initialises the
  // service.
  auto* recording = analytics.Find<RecordingAnalytics>();
  ASSERT_NE(recording, nullptr) << "without a data folder the service records in memory";
  EXPECT_TRUE(analytics.initialized()) << "sending initialises";
  ASSERT_EQ(recording->names(),
            (std::vector<std::string>{"first_game_launch", "upgrade", "progression_start", "progression_failed"}));
  const auto& events = recording->events();
  // The pairs are compared as a sequence, so they must come out in the order they were sent.
  EXPECT_EQ(events[1].data, (AnalyticsData{{"type", "speed"}, {"level", "2"}}));
  EXPECT_EQ(events[0].level, std::nullopt);
  EXPECT_EQ(events[3].level, 3);
  for (const AnalyticsEvent& e : events) EXPECT_EQ(e.time, kMorning);
}

TEST(Analytics, EveryBackendGetsEveryEventAndIsOpenedAtInitialisation) {
  Engine engine;
  Analytics& analytics = engine.System<Analytics>();
  // The service takes over each backend and returns a reference to it, through which the test
  // reads what it received. Add puts the second beside the first, and both must hold the full
  // list.
  auto& first = analytics.Use(std::make_unique<RecordingAnalytics>());
  auto& second = analytics.Add(std::make_unique<RecordingAnalytics>());
  analytics.CustomEvent("a");
  analytics.CustomEvent("b");
  EXPECT_EQ(first.names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(second.names(), (std::vector<std::string>{"a", "b"}));

  TempFolder folder;
  // The two events above have already initialised the service. The new backend is therefore opened
  // by Add itself, and `writing()` is true before it has been sent an event.
  auto& file = analytics.Add(std::make_unique<JsonLinesAnalytics>(folder / "analytics.jsonl"));
  EXPECT_TRUE(file.writing()) << "a backend added after the initialisation is opened at once";
}

// The texts are compared exactly, because parsing them into `json` would sort the keys and hide
// their order. A missing level and an empty data list leave their keys out, and numbers given as
// text stay quoted. The lone byte FF is not valid UTF-8 and becomes the replacement character, EF
// BF BD.
TEST(AnalyticsEvent, IsOneJsonObjectWithTheNameThePairsInOrderAndTheUtcTime) {
  struct Case {
    const char* what;
    AnalyticsEvent event;
    std::string expected;
  };
  const Case cases[] = {
      {"name alone", {"tutorial_started", {}, std::nullopt, kMorning},
       R"({"event":"tutorial_started","time":"2026-12-23T07:30:05Z"})"},
      {"pairs in the order sent", {"upgrade_fire", {{"number", "1"}, {"level", "2"}}, std::nullopt, kMorning},
       R"({"event":"upgrade_fire","data":{"number":"1","level":"2"},"time":"2026-12-23T07:30:05Z"})"},
      {"a progression event", {"progression_complete", {{"a", "b"}}, 4, kMorning},
       R"({"event":"progression_complete","level":4,"data":{"a":"b"},"time":"2026-12-23T07:30:05Z"})"},
      {"quotes, line breaks and bad UTF-8", {"x\"y", {{"k\n", "\xff"}}, std::nullopt, kMorning},
       "{\"event\":\"x\\\"y\",\"data\":{\"k\\n\":\"\xef\xbf\xbd\"},\"time\":\"2026-12-23T07:30:05Z\"}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.event.ToJson(), c.expected) << c.what;
}

TEST(JsonLinesAnalytics, AppendsOneObjectALineAcrossRuns) {
  TempFolder folder;
  // Each call stands for one run of the game, with its own engine and backend on the same path.
  // Both are gone when it returns, so the file is read only after its writer has been destroyed.
  auto run = [&](const std::vector<std::string>& names, DeviceClock::TimePoint now) {
    Engine engine;
    SetClock(engine, now);
    Analytics& analytics = engine.System<Analytics>();
    analytics.Use(std::make_unique<JsonLinesAnalytics>(folder / "analytics.jsonl"));
    for (const std::string& name : names) analytics.CustomEvent(name, {{"step_name", "buy_a_bed"}});
  };
  {
    // The inner block destroys the engine before the check below, so neither giving it the backend
    // nor shutting down may create the file.
    Engine idle;
    idle.System<Analytics>().Use(std::make_unique<JsonLinesAnalytics>(folder / "analytics.jsonl"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl")) << "a run that sends nothing makes no file";

  run({"first_game_launch", "tutorial"}, kMorning);
  run({"tutorial"}, kMorning + 1h);

  std::vector<json> lines = Lines(folder.Read("analytics.jsonl"));
  // Two events from the first run and one from the second: a backend that truncated the file on
  // opening would leave one line.
  ASSERT_EQ(lines.size(), 3u) << folder.Read("analytics.jsonl");
  EXPECT_EQ(lines[0]["event"], "first_game_launch");
  EXPECT_EQ(lines[1]["event"], "tutorial");
  EXPECT_EQ(lines[2]["event"], "tutorial") << "the second run appends";
  EXPECT_EQ(lines[2]["data"], json({{"step_name", "buy_a_bed"}}));
  EXPECT_EQ(lines[0]["time"], "2026-12-23T07:30:05Z");
  EXPECT_EQ(lines[2]["time"], "2026-12-23T08:30:05Z");
}

TEST(JsonLinesAnalytics, AFileThatCannotBeWrittenIsOneClearErrorAndTheGameGoesOn) {
  TempFolder folder;
  folder.Write("not-a-folder", "a file where the data folder should be");
  struct Case {
    const char* what;
    std::filesystem::path file;
  };
  std::filesystem::create_directories(folder / "taken" / "analytics.jsonl");
  std::filesystem::create_directories(folder / "fifo");
  ASSERT_EQ(mkfifo((folder / "fifo" / "analytics.jsonl").c_str(), 0644), 0);
  std::filesystem::create_directories(folder / "link");
  folder.Write("link/prefs.sqlite3", "the store");
  std::filesystem::create_symlink(folder / "link" / "prefs.sqlite3", folder / "link" / "analytics.jsonl");
  const Case cases[] = {
      {"the data folder is a file", folder / "not-a-folder" / "analytics.jsonl"},
      {"the events file is a folder", folder / "taken" / "analytics.jsonl"},
      {"the events file is a FIFO, which would block the game", folder / "fifo" / "analytics.jsonl"},
      {"the events file is a link to the store", folder / "link" / "analytics.jsonl"},
  };
  for (const Case& c : cases) {
    Engine engine;
    Analytics& analytics = engine.System<Analytics>();
    analytics.Use(std::make_unique<JsonLinesAnalytics>(c.file));
    auto& recording = analytics.Add(std::make_unique<RecordingAnalytics>());
    LogCapture log;
    analytics.CustomEvent("first_game_launch");
    analytics.CustomEvent("tutorial_started");
    engine.Tick(1.0f / 60.0f);

    ASSERT_EQ(log.lines().size(), 1u) << c.what << ": reported once, not per event";
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error) << c.what;
    EXPECT_NE(log.lines()[0].text.find(c.file.string()), std::string::npos) << c.what << ": " << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("--data-dir"), std::string::npos) << c.what << ": says how to fix it";
    EXPECT_EQ(recording.names().size(), 2u) << c.what << ": the other backends still get the events";
  }
  EXPECT_EQ(folder.Read("link/prefs.sqlite3"), "the store") << "nothing was appended through the link";
}

}  // namespace
}  // namespace engine_test
