// HttpAnalyticsCollector against a collector on 127.0.0.1 started by the test: each event
// POSTed as its JSON line, sent from the frame loop without waiting; a failed delivery logged
// once, without the address's secrets, and never retried; the address checked before use.
#include "engine/analytics/HttpAnalyticsCollector.h"

#include <gtest/gtest.h>

#include <algorithm>

#if __has_include(<httplib.h>)
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/RecordingAnalytics.h"
#include "support/LoopbackCollector.h"

namespace engine_test {
namespace {

using namespace std::chrono_literals;

// Frames until `done` holds, with a pause between frames for the loopback to answer; false if it
// never does within a generous bound.
template <class Done>
bool FramesUntil(Engine& engine, Done done) {
  for (int i = 0; i < 2500; ++i) {
    if (done()) return true;
    engine.Tick(1.0f / 60.0f);
    std::this_thread::sleep_for(2ms);
  }
  return done();
}

// An engine whose analytics record the events and POST them to `url`.
struct CollectorGame {
  Engine engine;
  RecordingAnalytics* recording = nullptr;
  HttpAnalyticsCollector* collector = nullptr;
  explicit CollectorGame(const std::string& url) {
    engine.System<DeviceClock>().SetNow([] { return DeviceClock::TimePoint(std::chrono::seconds(1798011005)); });
    Analytics& analytics = engine.System<Analytics>();
    recording = &analytics.Use(std::make_unique<RecordingAnalytics>());
    collector = &analytics.Add(std::make_unique<HttpAnalyticsCollector>(url));
  }
  Analytics& analytics() { return engine.System<Analytics>(); }
};

TEST(HttpAnalyticsCollector, PostsEachEventAsItsJsonLineFromTheFrameLoop) {
  LoopbackCollector server;
  CollectorGame game(server.Url());
  LogCapture log;
  game.analytics().CustomEvent("upgrade_fire", {{"number", "1"}, {"level", "2"}});
  game.analytics().CustomEvent("tutorial_started");
  EXPECT_EQ(game.collector->inFlight(), 2u) << "sending only queues the requests";
  EXPECT_TRUE(server.bodies().empty());

  ASSERT_TRUE(FramesUntil(game.engine, [&] { return game.collector->delivered() == 2; }));
  // Both requests are in flight at once, so they may arrive in either order.
  std::vector<std::string> bodies = server.bodies();
  std::vector<std::string> sent = {game.recording->events()[0].ToJson(), game.recording->events()[1].ToJson()};
  std::sort(bodies.begin(), bodies.end());
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(bodies, sent);
  EXPECT_EQ(server.contentTypes()[0], "application/json");
  EXPECT_EQ(game.collector->failed(), 0u);
  EXPECT_TRUE(log.lines().empty());
}

TEST(HttpAnalyticsCollector, AFailedDeliveryIsLoggedOnceNotRetriedAndTheGameGoesOn) {
  LoopbackCollector refusing(500);
  LoopbackCollector closed;
  const std::string closedUrl = closed.Url();
  closed.Stop();
  struct Case {
    const char* what;
    std::string url;
    LoopbackCollector* server;  // counts the requests it saw
  };
  const Case cases[] = {
      {"the collector answers 500", refusing.Url(), &refusing},
      {"nothing listens on the port", closedUrl, nullptr},
  };
  for (const Case& c : cases) {
    CollectorGame game(c.url);
    LogCapture log;
    for (int i = 0; i < 3; ++i) game.analytics().CustomEvent("tutorial", {{"step_number", std::to_string(i + 1)}});
    ASSERT_TRUE(FramesUntil(game.engine, [&] { return game.collector->failed() == 3; })) << c.what;
    EXPECT_EQ(game.collector->inFlight(), 0u) << c.what << ": nothing is left to retry";
    game.engine.Tick(1.0f / 60.0f);
    if (c.server) {
      EXPECT_EQ(c.server->bodies().size(), 3u) << c.what << ": one request per event";
    }

    ASSERT_EQ(log.lines().size(), 1u) << c.what << ": logged once for the run";
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning) << c.what;
    EXPECT_NE(log.lines()[0].text.find(HttpAnalyticsCollector::LoggableUrl(c.url)), std::string::npos)
        << c.what << ": " << log.lines()[0].text;
    EXPECT_EQ(game.recording->names().size(), 3u) << c.what << ": the other backends still get every event";
  }
}

TEST(HttpAnalyticsCollector, TheLogShowsTheAddressWithoutItsUserPasswordOrQuery) {
  LoopbackCollector refusing(503);
  const std::string url = "http://reporter:hunter2@127.0.0.1:" + std::to_string(refusing.port()) +
                          "/events?token=s3cret#frag";
  CollectorGame game(url);
  LogCapture log;
  game.analytics().CustomEvent("first_game_launch");
  ASSERT_TRUE(FramesUntil(game.engine, [&] { return game.collector->failed() == 1; }));
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_NE(line.find("http://127.0.0.1:" + std::to_string(refusing.port()) + "/events"), std::string::npos) << line;
  EXPECT_NE(line.find("HTTP 503"), std::string::npos) << line;
  for (const char* secret : {"reporter", "hunter2", "s3cret", "token", "frag"})
    EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
}

TEST(HttpAnalyticsCollector, ClosingTheGameDeliversWhatIsStillUnderWay) {
  LoopbackCollector server;
  {
    CollectorGame game(server.Url());
    game.analytics().CustomEvent("tutorial_completed");
  }  // no frame ran
  ASSERT_EQ(server.bodies().size(), 1u);
  EXPECT_NE(server.bodies()[0].find("\"tutorial_completed\""), std::string::npos);
}

TEST(HttpAnalyticsCollector, AcceptsOnlyHttpAddressesWithAHost) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/events", true}, {"https://collector.example.org/v1/events", true},
      {"HTTP://Example.org", true},          {"", false},
      {"127.0.0.1:8080/events", false},      {"ftp://example.org/events", false},
      {"file:///etc/passwd", false},          {"http://", false},
      {"http://exa mple.org/", false},        {"not an address", false},
  };
  for (const Case& c : cases) {
    std::string problem = HttpAnalyticsCollector::UrlProblem(c.url);
    EXPECT_EQ(problem.empty(), c.accepted) << c.url << ": " << problem;
  }
}

}  // namespace
}  // namespace engine_test

#endif  // cpp-httplib
