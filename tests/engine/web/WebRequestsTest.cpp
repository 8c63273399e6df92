// WebRequests with its two backends: ScriptedWebBackend (answers in order, drops a request its
// caller let go of) and CurlWebBackend against a server on 127.0.0.1 (a success with its
// headers, an error status, a refused connection; a request never finishes inside Get, only
// in the frames that poll it).
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/web/CurlWebBackend.h"
#include "engine/web/ScriptedWebBackend.h"
#include "engine/web/WebRequests.h"
#include "support/EngineFixture.h"

#if __has_include(<httplib.h>)
#include "support/LoopbackTimeServer.h"
#endif

namespace web_test {
namespace {

// Both answers are queued before the three requests start, so the first poll pairs them by order:
// a.test takes the date answer, b.test takes the 404, and c.test finds the queue empty and stays
// in flight.
TEST(ScriptedWebBackend, AnswersInOrderAtTheNextPollAndWaitsWithoutAnAnswer) {
  TestEngine engine;
  WebRequests& web = engine.System<WebRequests>();
  auto* scripted = web.Find<ScriptedWebBackend>();
  ASSERT_NE(scripted, nullptr) << "the engine's backend until the program installs libcurl";
  scripted->AnswerDate("Sun, 06 Nov 1994 08:49:37 GMT");
  // The scripted outcome is Success, yet the second request must end as ProtocolError, so the
  // status 404 decides the result rather than the outcome given here.
  scripted->Answer({WebOutcome::Success, 404, "", {}});
  auto first = web.Get("http://a.test/");
  auto second = web.Get("http://b.test/");
  auto third = web.Get("http://c.test/");
  EXPECT_FALSE(first->isDone()) << "Get only starts a request";
  engine.Frames(1);
  ASSERT_TRUE(first->isDone());
  EXPECT_EQ(first->outcome(), WebOutcome::Success);
  ASSERT_NE(first->GetResponseHeader("DATE"), nullptr) << "header names compare without case";
  EXPECT_EQ(*first->GetResponseHeader("date"), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(second->outcome(), WebOutcome::ProtocolError) << "an error status is an error";
  EXPECT_EQ(second->status(), 404);
  EXPECT_FALSE(second->error().empty());
  EXPECT_FALSE(third->isDone()) << "no answer left: it waits";
  EXPECT_EQ(scripted->requested(), (std::vector<std::string>{"http://a.test/", "http://b.test/", "http://c.test/"}));

  // The test's handle is the only one it holds on the third request. The count is read after one
  // more frame because the drop is expected once the backend has been polled.
  third.reset();
  engine.Frames(1);
  EXPECT_EQ(scripted->inFlight(), 0u) << "a request nobody holds is dropped";
}

#if __has_include(<httplib.h>)
// Frames until the request is done (loopback answers in milliseconds), at most about 5 s.
bool FramesUntilDone(TestEngine& engine, const WebRequest& request) {
  // Stepping frames is what advances the transfer, so sleeping alone would never finish it. The
  // second check skips the pause after the frame that completed the request; otherwise 1 ms per
  // round gives the server's answer time to arrive.
  for (int i = 0; i < 5000 && !request.isDone(); ++i) {
    engine.Frames(1);
    if (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The loop can also end by running out of rounds, so the state is read again and callers assert
  // on the result.
  return request.isDone();
}

TEST(CurlWebBackend, ReadsTheAnswersHeadersAndTellsErrorsApart) {
  TestEngine engine;
  WebRequests& web = engine.System<WebRequests>();
  // The backend is installed before the first Get, so no request starts on the scripted one.
  web.Use(std::make_unique<CurlWebBackend>());
  // The two statuses serve the two requests below in order: 200 for the first, 503 for the second.
  LoopbackTimeServer server("Sun, 06 Nov 1994 08:49:37 GMT", {200, 503});

  auto ok = web.Get(server.Url());
  EXPECT_FALSE(ok->isDone()) << "the request is under way, not waited for";
  EXPECT_EQ(web.backend().inFlight(), 1u);
  ASSERT_TRUE(FramesUntilDone(engine, *ok));
  EXPECT_EQ(ok->outcome(), WebOutcome::Success) << ok->error();
  EXPECT_EQ(ok->status(), 200);
  ASSERT_NE(ok->GetResponseHeader("date"), nullptr);
  EXPECT_EQ(*ok->GetResponseHeader("date"), "Sun, 06 Nov 1994 08:49:37 GMT");

  auto unavailable = web.Get(server.Url());
  ASSERT_TRUE(FramesUntilDone(engine, *unavailable));
  EXPECT_EQ(unavailable->outcome(), WebOutcome::ProtocolError);
  EXPECT_EQ(unavailable->status(), 503);

  // With the server stopped nothing listens at its URL, so the third request fails before there is
  // a status. That makes it a ConnectionError, unlike the 503, where an answer did arrive.
  server.Stop();
  auto refused = web.Get(server.Url());
  ASSERT_TRUE(FramesUntilDone(engine, *refused));
  EXPECT_EQ(refused->outcome(), WebOutcome::ConnectionError);
  EXPECT_FALSE(refused->error().empty());
  EXPECT_EQ(web.backend().inFlight(), 0u);
}

// libcurl can read file URLs itself, so the scheme limit has to come from the backend. The request
// still finishes through the normal frame polling, with an error and no headers, instead of
// staying in flight.
TEST(CurlWebBackend, SpeaksOnlyHttpAndHttps) {
  TestEngine engine;
  WebRequests& web = engine.System<WebRequests>();
  web.Use(std::make_unique<CurlWebBackend>());
  auto file = web.Get("file:///etc/hostname");
  ASSERT_TRUE(FramesUntilDone(engine, *file));
  EXPECT_EQ(file->outcome(), WebOutcome::ConnectionError);
  EXPECT_TRUE(file->headers().empty());
}
#endif

}  // namespace
}  // namespace web_test
