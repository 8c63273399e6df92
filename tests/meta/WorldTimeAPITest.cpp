// WorldTimeAPI, the network clock: one request on success against a server on 127.0.0.1, the
// header's GMT time in the device's zone, retries at sqrt(t) + 0.25 s of game time while the
// server refuses, an answer without a readable "date" counted as an error, the time advancing
// with real seconds whatever the device clock or the game speed do, and one instance through
// scene loads.
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/web/CurlWebBackend.h"
#include "meta/DailySignals.h"
#include "meta/WorldTimeSettings.h"
#include "meta/MetaScene.h"

#if __has_include(<httplib.h>)
#include "support/LoopbackTimeServer.h"
#endif

namespace meta_test {
namespace {

using namespace std::chrono;

#if __has_include(<httplib.h>)
// The clock on libcurl against a loopback server; frames wait a moment while a request is out.
struct LoopbackClock {
  // Declared before the engine, so the zone is set before anything in the engine can read local
  // time, and is put back after the engine is gone.
  ScopedTimeZone zone;
  TestEngine engine;
  WorldTimeAPI* clock = nullptr;
  int signals = 0;

  // The clock is added last. The retry test counts its first request as sent at time 0, so the
  // address, the curl backend and the signal counter have to be in place before the component
  // exists.
  LoopbackClock(const std::string& url, const char* tz) : zone(tz) {
    engine.System<WorldTimeSettings>().url = url;
    engine.System<WebRequests>().Use(std::make_unique<CurlWebBackend>());
    Signals::Get<SignalWorldTimeGot>().AddUnownedListener([this] { ++signals; });
    clock = &engine.Object("WorldTimeAPI").AddComponent<WorldTimeAPI>();
  }
  size_t inFlight() { return engine.System<WebRequests>().backend().inFlight(); }
  // One frame; while a request is out, a millisecond of the machine's time first.
  void Frame() {
    // Engine frames are simulated and pass far faster than real time, while the loopback server
    // answers in real time. Without the pause the bounded loops below could use up their frames
    // before an answer arrives.
    if (inFlight() > 0) std::this_thread::sleep_for(milliseconds(1));
    engine.Frames(1);
  }
};

TEST(WorldTimeAPI, OneRequestGivesTheServersGmtTimeInTheLocalZoneAndNoMoreAreSent) {
  LoopbackTimeServer server("Sun, 06 Nov 1994 08:49:37 GMT");
  // POSIX zone text counts the offset westward, so "-5:30" is a zone five and a half hours ahead
  // of GMT: 08:49:37 becomes 14:19:37.
  LoopbackClock c(server.Url(), "<+0530>-5:30");
  EXPECT_FALSE(c.clock->isTimeLoaded());
  for (int i = 0; i < 5000 && !c.clock->isTimeLoaded(); ++i) c.Frame();
  ASSERT_TRUE(c.clock->isTimeLoaded());
  EXPECT_EQ(DateTimeText(c.clock->GetCurrentDateTime()), "1994-11-06T14:19:37");
  // Thirty simulated seconds, which take the clock from 14:19:37 to 14:20:07 and leave ample time
  // for an unwanted second request to show up.
  for (int i = 0; i < 30 * 60; ++i) c.Frame();
  EXPECT_EQ(server.requests(), 1u) << "one successful request per run";
  EXPECT_EQ(c.signals, 1);
  EXPECT_EQ(DateTimeText(c.clock->GetCurrentDateTime()), "1994-11-06T14:20:07");
}

TEST(WorldTimeAPI, RetriesAfterTheSquareRootOfTheGameTimePlusAQuarterWhileTheServerRefuses) {
  LoopbackTimeServer server("Sun, 06 Nov 1994 08:49:37 GMT", {503, 503, 503, 200});
  LoopbackClock c(server.Url(), "UTC0");
  c.engine.time().SetTimeScale(2.0f);  // game time: the wait grows with the game speed
  // The first request leaves while the clock is being built, before the loop can see it, so its
  // send time is entered by hand.
  std::vector<double> sent{0.0}, answered;
  size_t before = c.inFlight();
  for (int i = 0; i < 60 * 60 && !c.clock->isTimeLoaded(); ++i) {
    c.Frame();
    const size_t now = c.inFlight();
    // Requests are followed through the in-flight count: 1 to 0 without a loaded time is a
    // refusal, 0 to 1 is a retry going out. The final success also drops the count to 0 but is
    // kept out by isTimeLoaded(), which leaves three answers against four sends.
    if (before == 1 && now == 0 && !c.clock->isTimeLoaded()) answered.push_back(c.engine.time().time());
    if (before == 0 && now == 1) sent.push_back(c.engine.time().time());
    before = now;
  }
  ASSERT_TRUE(c.clock->isTimeLoaded());
  ASSERT_EQ(answered.size(), 3u);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(server.requests(), 4u);
  // One frame covers twice the usual game time at this time scale, and a retry can leave only on a
  // frame.
  const double frame = test_support::kFrameTime * 2.0;
  for (size_t k = 0; k < answered.size(); ++k) {
    // The root is taken of the game time at which the refusal came, not of the number of tries. A
    // refusal at 4 s would be retried at 4 + 2 + 0.25 = 6.25 s. The send must fall on the first
    // frame at or after that moment, and 1e-9 absorbs rounding.
    const double due = answered[k] + std::sqrt(answered[k]) + 0.25;
    EXPECT_GE(sent[k + 1], due - 1e-9) << "retry " << k + 1;
    EXPECT_LT(sent[k + 1], due + frame + 1e-9) << "retry " << k + 1;
  }
}
#endif

TEST(WorldTimeAPI, AnAnswerWithoutAReadableDateIsAnErrorAndIsAskedAgain) {
  LogCapture log;
  MetaScene s;
  s.Build();
  // Answers are used up in the order they are queued: no header, an unreadable header, a refusal,
  // then a good date. The waits are short this early in the run, so all four requests fit well
  // inside the 20 seconds.
  s.web->Answer({WebOutcome::Success, 200, "", {}});
  s.web->Answer({WebOutcome::Success, 200, "", {{"Date", "yesterday, around noon"}}});
  s.web->Refuse();
  s.web->AnswerDate("Mon, 12 Jan 2026 10:00:00 GMT");
  s.Seconds(20);
  EXPECT_TRUE(s.clock->isTimeLoaded());
  EXPECT_EQ(s.web->requested().size(), 4u);
  int errors = 0;
  // The comparison yields 0 or 1, so the sum counts matching lines. All three kinds of failure
  // must share this one message prefix.
  for (const auto& line : log.lines()) errors += line.text.find("getting real datetime... Error: ") != std::string::npos;
  EXPECT_EQ(errors, 3);
  EXPECT_TRUE(log.Contains("no \"date\" header"));
  EXPECT_TRUE(log.Contains("yesterday, around noon"));
  EXPECT_TRUE(log.Contains("getting real datetime... Success: ", LogLevel::Info));
}

// Dates the device clock's time point cannot hold (before 1677, after 2262) would wrap round;
// neither they nor a clock never set are a server's honest answer.
TEST(WorldTimeAPI, ADateOutsideThePlausibleYearsIsRefusedLikeAnUnreadableOneAndAskedAgain) {
  for (const char* date : {"Fri, 31 Dec 9999 23:59:59 GMT", "Sat, 01 Jan 2201 00:00:00 GMT",
                           "Thu, 01 Jan 1970 00:00:00 GMT", "Mon, 01 Jan 1600 00:00:00 GMT"}) {
    SCOPED_TRACE(date);
    LogCapture log;
    MetaScene s;
    s.Build();
    EXPECT_FALSE(s.clock->ParseDateTime(date).has_value());
    s.web->AnswerDate(date);
    s.web->AnswerDate("Mon, 12 Jan 2026 10:00:00 GMT");
    s.Seconds(20);
    EXPECT_EQ(s.web->requested().size(), 2u) << "asked again";
    EXPECT_TRUE(log.Contains("is not an HTTP date from 1990 to 2200: \"" + std::string(date) + "\""));
    EXPECT_EQ(DateTimeText(s.clock->GetCurrentDateTime()).substr(0, 13), "2026-01-12T10") << "the day is the answer's";
  }
  MetaScene s;
  s.Build();
  for (const char* date : {"Sat, 01 Jan 1990 00:00:00 GMT", "Wed, 31 Dec 2200 23:59:59 GMT"})
    EXPECT_TRUE(s.clock->ParseDateTime(date).has_value()) << date;
}

TEST(WorldTimeAPI, TheTimeAdvancesWithRealSecondsNotWithTheDeviceClockOrTheGameSpeed) {
  MetaScene s;
  s.Build();
  EXPECT_EQ(DateTimeText(s.clock->GetCurrentDateTime()), "2030-01-01T00:00:00") << "the device's time until then";
  s.Seconds(12);
  s.ArriveAt("Mon, 12 Jan 2026 10:00:00 GMT");
  EXPECT_EQ(DateTimeText(s.clock->GetCurrentDateTime()), "2026-01-12T10:00:00");
  // Both disturbances come after the answer. A clock following the device would now read 2031, and
  // one following game time would read 10:03:00 after 60 seconds at triple speed.
  s.SetDeviceNow(sys_days{year{2031} / 6 / 1});
  s.engine.time().SetTimeScale(3.0f);
  s.Seconds(60);
  EXPECT_EQ(DateTimeText(s.clock->GetCurrentDateTime()), "2026-01-12T10:01:00");
}

TEST(WorldTimeAPI, OneInstanceLivesThroughSceneLoadsAndAsksOnce) {
  EngineSettings settings;
  // Every load creates a WorldTimeAPI, as a scene with one placed in it would, so the second load
  // meets the instance kept from the first.
  settings.sceneLoader = [](Engine& engine, int) {
    engine.scene().CreateObject("WorldTimeAPI").AddComponent<WorldTimeAPI>();
  };
  TestEngine engine(settings);
  engine.LoadSceneNow(0);
  auto* web = engine.System<WebRequests>().Find<ScriptedWebBackend>();
  web->AnswerDate("Mon, 12 Jan 2026 10:00:00 GMT");
  engine.Frames(2);
  WorldTimeAPI* first = WorldTimeAPI::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->isTimeLoaded());
  engine.LoadScene(0);
  engine.Frames(2);
  EXPECT_EQ(engine.scene().FindObjectsOfType<WorldTimeAPI>().size(), 1u) << "the next scene's copy removed itself";
  // Instance() gives a pointer that can be checked for null, while instance() gives a reference;
  // both must lead to the surviving first object.
  EXPECT_EQ(WorldTimeAPI::Instance(), first);
  EXPECT_EQ(&WorldTimeAPI::instance(), first);
  EXPECT_EQ(web->requested().size(), 1u) << "a restart sends no second request";
}

TEST(WorldTimeAPI, TheInstanceIsMadeWhenTheSceneHasNone) {
  TestEngine engine;
  // Asking for the reference creates the object, and a second call returns the same one instead of
  // making another.
  WorldTimeAPI& made = WorldTimeAPI::instance();
  EXPECT_EQ(made.gameObject().name, "WorldTimeAPI");
  EXPECT_EQ(&WorldTimeAPI::instance(), &made);
  EXPECT_FALSE(made.isTimeLoaded());
}

}  // namespace
}  // namespace meta_test
