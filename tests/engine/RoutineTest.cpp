// Timed routines: when they resume, and when they stop.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

class Waiter : public Component {
 public:
  double waitSeconds = 1.0;
  std::vector<uint64_t> resumedAtFrame;
  int started = 0;
  // Records the frame in which each wait ends, so a full run leaves two entries; an empty list
  // means that the first wait never ended.
  Routine Run() {
    ++started;
    co_await WaitSeconds(waitSeconds);
    resumedAtFrame.push_back(engine().time().frameCount());
    co_await NextFrame();
    resumedAtFrame.push_back(engine().time().frameCount());
  }
};

struct Case {
  float dt;
  uint64_t expectedFrame;  // first frame whose time is at or after 1 s
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << "frames of " << c.dt << " s, resumes on frame " << c.expectedFrame;
}

class RoutineResume : public ::testing::TestWithParam<Case> {};

// Twenty frames outlast the wait at each step: the shortest, 0.125 s, still adds up to 2.5 s. The
// second entry must be one frame after the first, as NextFrame asks.
TEST_P(RoutineResume, WaitingOneSecondResumesOnTheFirstFrameAtOrAfterIt) {
  Engine engine;
  auto& w = engine.scene().CreateObject("W").AddComponent<Waiter>();
  w.StartCoroutine(w.Run());  // started at time 0, before any frame
  EXPECT_EQ(w.started, 1) << "a routine runs at once up to its first wait";
  for (int i = 0; i < 20; ++i) engine.Tick(GetParam().dt);
  ASSERT_EQ(w.resumedAtFrame.size(), 2u);
  EXPECT_EQ(w.resumedAtFrame[0], GetParam().expectedFrame);
  EXPECT_EQ(w.resumedAtFrame[1], GetParam().expectedFrame + 1);
  EXPECT_EQ(engine.routineCount(), 0u) << "a finished routine is gone";
}

// With 0.3 s frames the time is 0.9 s after frame 3 and 1.2 s after frame 4, so the routine
// resumes on 4. A 1.5 s frame passes the whole wait at once, on frame 1.
INSTANTIATE_TEST_SUITE_P(Steps, RoutineResume,
                         ::testing::Values(Case{0.25f, 4}, Case{0.3f, 4}, Case{0.5f, 2}, Case{1.5f, 1},
                                           Case{0.125f, 8}));

// Started after frame 1, the routine must resume neither inside StartCoroutine nor later than the
// next Tick: the expected frame is 2.
TEST(Routine, ZeroWaitStillLastsOneFrame) {
  Engine engine;
  auto& w = engine.scene().CreateObject("W").AddComponent<Waiter>();
  w.waitSeconds = 0.0;
  engine.Tick(0.1f);  // frame 1
  w.StartCoroutine(w.Run());
  engine.Tick(0.1f);
  ASSERT_FALSE(w.resumedAtFrame.empty());
  EXPECT_EQ(w.resumedAtFrame[0], 2u);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
  Engine engine;
  auto& a = engine.scene().CreateObject("A").AddComponent<Waiter>();
  auto& b = engine.scene().CreateObject("B").AddComponent<Waiter>();
  a.StartCoroutine(a.Run());
  b.StartCoroutine(b.Run());
  // Half of the one-second wait has passed, so both routines are still pending when one object is
  // deactivated and the other destroyed.
  engine.Tick(0.5f);
  a.gameObject().SetActive(false);
  engine.Destroy(b.gameObject());
  engine.Tick(0.5f);
  a.gameObject().SetActive(true);
  // Another 2.5 s go by after the reactivation, more than enough for the wait to end if the
  // routine were still held.
  for (int i = 0; i < 5; ++i) engine.Tick(0.5f);
  EXPECT_TRUE(a.resumedAtFrame.empty()) << "reactivation does not bring a stopped routine back";
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST(Routine, ScaledWaitFollowsTimeScaleAndRealtimeDoesNot) {
  Engine engine;
  struct Both : Component {
    int scaled = 0, realtime = 0;
    Routine Scaled() {
      co_await WaitSeconds(1.0);
      ++scaled;
    }
    Routine Realtime() {
      co_await WaitSecondsRealtime(1.0);
      ++realtime;
    }
  };
  auto& b = engine.scene().CreateObject("B").AddComponent<Both>();
  b.StartCoroutine(b.Scaled());
  b.StartCoroutine(b.Realtime());
  // A scale of 0 stops the scaled clock before the first frame. The five frames below bring 2.5 s
  // of unscaled time, which ends the realtime wait, while the scaled one gets nowhere.
  engine.time().SetTimeScale(0.0f);
  for (int i = 0; i < 5; ++i) engine.Tick(0.5f);
  EXPECT_EQ(b.scaled, 0);
  EXPECT_EQ(b.realtime, 1);
}

TEST(Routine, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  Engine engine;
  struct Hider : Component {
    int after = 0;
    Routine Run() {
      co_await NextFrame();
      // The routine is stopped while its own body is running. The body carries on to the next
      // co_await, and from there it is never resumed, so `after` stays 0.
      gameObject().SetActive(false);
      co_await NextFrame();
      ++after;
    }
  };
  auto& h = engine.scene().CreateObject("H").AddComponent<Hider>();
  h.StartCoroutine(h.Run());
  for (int i = 0; i < 4; ++i) engine.Tick(0.1f);
  EXPECT_EQ(h.after, 0);
  EXPECT_EQ(engine.routineCount(), 0u);
}

}  // namespace

namespace {

TEST(Routine, StoppingFromInsideARunningRoutineEndsItAndWhatItStarted) {
  Engine engine;
  struct Stopper : Component {
    int firstAfterStop = 0, outerAfterInner = 0, innerResumed = 0;
    Routine StopsItself() {
      StopAllCoroutines();  // in its first run, before it is even listed
      co_await NextFrame();
      ++firstAfterStop;
    }
    Routine Inner() {
      StopAllCoroutines();  // stops the outer routine too, which is running below this one
      co_await NextFrame();
      ++innerResumed;
    }
    Routine Outer() {
      co_await NextFrame();
      // Inner runs inside this call up to its first wait, so its StopAllCoroutines reaches Outer
      // while Outer is still on the stack. Outer goes on to its next co_await and ends there.
      StartCoroutine(Inner());
      co_await NextFrame();
      ++outerAfterInner;
    }
  };
  auto& s = engine.scene().CreateObject("S").AddComponent<Stopper>();
  s.StartCoroutine(s.StopsItself());
  // Outer has to start second: StopsItself stops the component's routines during its own
  // StartCoroutine call, and would take an Outer started earlier with it.
  s.StartCoroutine(s.Outer());
  for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
  EXPECT_EQ(s.firstAfterStop, 0);
  EXPECT_EQ(s.innerResumed, 0);
  EXPECT_EQ(s.outerAfterInner, 0);
  EXPECT_EQ(engine.routineCount(), 0u);
}

}  // namespace
