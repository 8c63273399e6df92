// Value tweens: what value they show when, and which callbacks they run in which order.
#include "engine/tween/Tweener.h"

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/Log.h"
#include "engine/tween/TweenFixture.h"

using TweenerTest = TweenScene;

namespace {
// A plain value owned by the test, tweened through accessors.
template <class T>
struct Value {
  T v{};
  // Both accessors hold a pointer to this Value, so it must not move or be destroyed while a tween
  // still steps it.
  typename Tweener<T>::Getter Get() {
    return [this] { return v; };
  }
  typename Tweener<T>::Setter Set() {
    return [this](T x) { v = x; };
  }
};
}  // namespace

TEST_F(TweenerTest, EveryValueTypeEndsExactlyOnItsEndValue) {
  Value<float> f{1.0f};
  Value<glm::vec2> v2{{1, 2}};
  Value<glm::vec3> v3{{1, 2, 3}};
  Value<glm::vec4> colour{{1, 1, 1, 1}};
  Value<glm::quat> q{glm::quat(1, 0, 0, 0)};
  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // These eases overshoot or bounce on the way, so the last step has to write the end value itself
  // rather than a blended result. Only the quaternion gets a small tolerance.
  tweens.To<float>(object, f.Get(), f.Set(), -3.0f, 1.0f).SetEase(EaseType::OutBack);
  tweens.To<glm::vec2>(object, v2.Get(), v2.Set(), {5, -5}, 1.0f).SetEase(EaseType::OutElastic);
  tweens.To<glm::vec3>(object, v3.Get(), v3.Set(), {0, 0, 0}, 0.5f);
  tweens.To<glm::vec4>(object, colour.Get(), colour.Set(), {1, 0, 0, 0}, 1.0f).SetEase(EaseType::OutBounce);
  tweens.To<glm::quat>(object, q.Get(), q.Set(), turned, 1.0f).SetEase(EaseType::InOutCubic);

  Frames(8);
  EXPECT_EQ(f.v, -3.0f);
  EXPECT_EQ(v2.v, glm::vec2(5, -5));
  EXPECT_EQ(v3.v, glm::vec3(0));
  EXPECT_EQ(colour.v, glm::vec4(1, 0, 0, 0));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(q.v, turned, 1e-6f)));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenerTest, DefaultEaseIsOutQuadAndOthersFollowTheirCurve) {
  Value<float> byDefault, linear, outBack;
  tweens.To<float>(object, byDefault.Get(), byDefault.Set(), 10.0f, 1.0f);
  tweens.To<float>(object, linear.Get(), linear.Set(), 10.0f, 1.0f).SetEase(EaseType::Linear);
  tweens.To<float>(object, outBack.Get(), outBack.Set(), 10.0f, 1.0f).SetEase(EaseType::OutBack);
  Frames(4);
  // At half time the default curve gives 1 - 0.5² = 0.75, so 7.5 of 10. OutBack is already past
  // its end at this point, at about 1.0877.
  EXPECT_FLOAT_EQ(byDefault.v, 7.5f);
  EXPECT_FLOAT_EQ(linear.v, 5.0f);
  EXPECT_NEAR(outBack.v, 10.876975f, 1e-4f);
}

TEST_F(TweenerTest, QuaternionsTakeTheShortestArc) {
  Value<glm::quat> q{glm::quat(1, 0, 0, 0)};
  // -q is the same 90° turn; a plain blend toward it would go the long way round (270°).
  const glm::quat turned = -glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  tweens.To<glm::quat>(object, q.Get(), q.Set(), turned, 1.0f).SetEase(EaseType::Linear);
  Frames(4);
  // Half of the short 90° arc is 45°, whereas the long way round would show 135°. The unit length
  // shows that the blend is still a pure rotation.
  EXPECT_NEAR(glm::degrees(glm::angle(q.v)), 45.0f, 1e-3f);
  EXPECT_NEAR(glm::length(q.v), 1.0f, 1e-6f);
}

TEST_F(TweenerTest, DelayHoldsTheValueAndTheStartIsReadWhenItEnds) {
  Value<float> f{0.0f};
  bool started = false;
  tweens.To<float>(object, f.Get(), f.Set(), 10.0f, 1.0f)
      .SetEase(EaseType::Linear)
      .SetDelay(0.5f)
      .OnStart([&] { started = true; });
  Frames(2);
  f.v = 2.0f;  // changed during the delay: the tween starts from here
  // Three frames reach 0.375 s, still inside the delay, so neither OnStart nor a setter call may
  // have happened and the changed value stands.
  Frames(1);
  EXPECT_FALSE(started);
  EXPECT_EQ(f.v, 2.0f);
  Frames(2);  // 0.125 s past the delay
  EXPECT_TRUE(started);
  // The remaining distance is 10 - 2 = 8, and an eighth of it added to 2 gives 3. Starting from
  // the original 0 would give 1.25.
  EXPECT_FLOAT_EQ(f.v, 3.0f);
  Frames(7);
  EXPECT_EQ(f.v, 10.0f);
}

TEST_F(TweenerTest, CallbacksRunInOrderAndTheEndOnce) {
  Value<float> f;
  std::vector<std::string> log;
  tweens.To<float>(object, f.Get(), f.Set(), 1.0f, 0.5f)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update " + std::to_string(f.v).substr(0, 4)); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  Frames(6);
  // OnKill also follows a natural end, after OnComplete. The two frames past the end add no lines.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0.43", "update 0.75", "update 0.93", "update 1.00",
                                           "complete", "kill"}));
}

TEST_F(TweenerTest, ZeroDurationCompletesOnItsFirstFrame) {
  Value<float> f;
  int completed = 0;
  tweens.To<float>(object, f.Get(), f.Set(), 4.0f, 0.0f).OnComplete([&] { ++completed; });
  Frames(1);
  EXPECT_EQ(f.v, 4.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenerTest, NegativeDurationRunsAsZeroWithAWarning) {
  // The capture has to exist before the tween is made, because the warning comes from the call
  // that receives the negative duration.
  LogCapture capture;
  Value<float> f;
  tweens.To<float>(object, f.Get(), f.Set(), 4.0f, -1.0f);
  EXPECT_TRUE(capture.Contains("not a positive time", LogLevel::Warning));
  Frames(1);
  EXPECT_EQ(f.v, 4.0f);
}

TEST_F(TweenerTest, FromPlaysBackwardsAndJumpsToItsStartAtOnce) {
  Value<float> f{5.0f};
  // From swaps the ends: the value jumps to 1 during this call, despite the delay, and travels
  // back to 5. Eight frames are half a second past the delay, so it reads 1 + 4 × 0.5 = 3.
  tweens.To<float>(object, f.Get(), f.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear).SetDelay(0.5f).From();
  EXPECT_EQ(f.v, 1.0f);
  Frames(8);
  EXPECT_FLOAT_EQ(f.v, 3.0f);
  Frames(4);
  EXPECT_EQ(f.v, 5.0f);

  Value<float> g{5.0f};
  // With an argument, From sets the start and keeps the given end, so the value runs from 0 to 10
  // and its earlier 5 plays no part.
  tweens.To<float>(object, g.Get(), g.Set(), 10.0f, 1.0f).SetEase(EaseType::Linear).From(0.0f);
  EXPECT_EQ(g.v, 0.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(g.v, 5.0f);
}

TEST_F(TweenerTest, RelativeEndIsAnOffsetFromTheStart) {
  Value<glm::vec2> pos{{10, 10}};
  // The end is added to the start, (10, 10) + (0, 200). Taken as absolute it would finish at (0,
  // 200).
  tweens.To<glm::vec2>(object, pos.Get(), pos.Set(), {0, 200}, 1.0f).SetRelative();
  Frames(8);
  EXPECT_EQ(pos.v, glm::vec2(10, 210));
}

TEST_F(TweenerTest, LoopsRestartOrGoBackAndForth) {
  Value<float> restart, yoyo, endless;
  int restartDone = 0;
  tweens.To<float>(object, restart.Get(), restart.Set(), 1.0f, 0.5f)
      .SetEase(EaseType::Linear)
      .SetLoops(2)
      .OnComplete([&] { ++restartDone; });
  tweens.To<float>(object, yoyo.Get(), yoyo.Set(), 1.0f, 0.5f).SetEase(EaseType::Linear).SetLoops(2, LoopType::Yoyo);
  Tween& forever = tweens.To<float>(object, endless.Get(), endless.Set(), 1.0f, 0.5f)
                       .SetEase(EaseType::Linear)
                       .SetLoops(-1, LoopType::Yoyo);
  TweenHandle foreverHandle = forever;
  Frames(6);  // 0.75 s: half way through the second loop
  // Half way through the second loop both loop types read 0.5. Only the next frame separates them,
  // with restart rising to 0.75 and yoyo falling to 0.25.
  EXPECT_FLOAT_EQ(restart.v, 0.5f);
  EXPECT_FLOAT_EQ(yoyo.v, 0.5f);
  EXPECT_EQ(restartDone, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(restart.v, 0.75f);
  EXPECT_FLOAT_EQ(yoyo.v, 0.25f);
  Frames(1);
  EXPECT_EQ(restart.v, 1.0f);
  EXPECT_EQ(yoyo.v, 0.0f);
  EXPECT_EQ(restartDone, 1);

  Frames(45);  // 6.625 s: in loop 13, on its way back
  EXPECT_TRUE(foreverHandle);
  // Thirteen whole loops have passed by 6.5 s, so the current one runs from 1 back to 0, and
  // completing lands on 0 rather than on the tween's end value 1.
  foreverHandle.Kill(true);  // completes as if this loop were the last
  EXPECT_FALSE(foreverHandle);
  EXPECT_EQ(endless.v, 0.0f);
}

TEST_F(TweenerTest, OptionsSetAfterTheStartAreIgnoredWithAWarning) {
  Value<float> f;
  auto& tween = tweens.To<float>(object, f.Get(), f.Set(), 1.0f, 1.0f).SetEase(EaseType::Linear);
  Frames(1);
  LogCapture capture;
  // The tween has already taken a step, so the delay must be refused. Had it been accepted, the
  // value would not have reached 0.25 on the next frame.
  tween.SetDelay(5.0f);
  EXPECT_TRUE(capture.Contains("SetDelay", LogLevel::Warning));
  Frames(1);
  EXPECT_FLOAT_EQ(f.v, 0.25f);
}
