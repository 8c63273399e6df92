// The manager: when tweens move, killing them, handles, and never calling into destroyed objects.
#include "engine/tween/TweenManager.h"

#include <vector>

#include "engine/tween/TweenFixture.h"

using TweenManagerTest = TweenScene;

// ---- timing ---------------------------------------------------------------------------------

TEST_F(TweenManagerTest, ATweenMadeInUpdateMovesFromTheNextFrameAndEndsOnTime) {
  double completedAt = -1.0;
  // The tween is made inside a component's Update at 0.125 s and does not move in that frame. Its
  // half second therefore ends at 0.625 s, and its first step covers a quarter of the way from 1
  // to 3, giving 1.5.
  InUpdate([&] {
    DOScale(transform, 3.0f, 0.5f).SetEase(EaseType::Linear).OnComplete([&] { completedAt = engine.time().time(); });
  });
  Frames(1);  // made at 0.125 s
  EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));
  Frames(1);
  EXPECT_FLOAT_EQ(transform.localScale().x, 1.5f);
  Frames(3);
  EXPECT_DOUBLE_EQ(completedAt, 0.625);
  EXPECT_EQ(transform.localScale(), glm::vec3(3.0f));
}

TEST_F(TweenManagerTest, SixtyFramesOfASixtiethFinishAOneSecondTween) {
  int completedFrame = 0;
  DOVirtualDelayedCall(object, 1.0f, [&] { completedFrame = static_cast<int>(engine.time().frameCount()); });
  // A sixtieth has no exact binary form, so sixty of them may add up to slightly less than a
  // second. The tween must still end on frame 60, and the extra frame lets a late end show up as
  // 61.
  Frames(61, 1.0f / 60.0f);
  EXPECT_EQ(completedFrame, 60);
}

TEST_F(TweenManagerTest, TimeScaleZeroStopsScaledTweensButNotIndependentOnes) {
  float scaled = 0.0f, independent = 0.0f;
  int scaledDone = 0, independentDone = 0;
  DOVirtualFloat(object, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).OnComplete([&] { ++scaledDone; });
  DOVirtualFloat(object, 0.0f, 1.0f, 1.0f, [&](float v) { independent = v; })
      .SetUpdate(true)
      .OnComplete([&] { ++independentDone; });
  DOVirtualDelayedCall(object, 0.0f, [&] { ++scaledDone; });  // takes no time, yet waits for time to run
  Frames(2);
  engine.time().SetTimeScale(0.0f);
  // Read after the pause begins, so a later difference could only come from a step taken while the
  // time scale is zero.
  const float frozen = scaled;
  // Twenty frames are 2.5 s of unscaled time, enough for the independent tween to finish its
  // second while the scaled one stays at 0.25 s.
  Frames(20);
  EXPECT_EQ(scaled, frozen);
  EXPECT_EQ(independent, 1.0f);
  EXPECT_EQ(independentDone, 1);
  EXPECT_EQ(scaledDone, 1);  // only the zero delay, from before the pause
  engine.time().SetTimeScale(2.0f);
  Frames(3);  // 0.25 s + 2 × 0.375 s = 1 s of game time
  EXPECT_EQ(scaled, 1.0f);
  EXPECT_EQ(scaledDone, 2);
}

// ---- kill -----------------------------------------------------------------------------------

TEST_F(TweenManagerTest, KillByTargetWithoutCompletingLeavesTheValueMidway) {
  int completed = 0, killed = 0;
  DOLocalMove(transform, {8, 0, 0}, 1.0f).SetEase(EaseType::Linear).OnComplete([&] { ++completed; });
  DOScale(transform, 2.0f, 1.0f).OnKill([&] { ++killed; });
  Transform& other = engine.scene().CreateObject("Other").transform();
  DOScale(other, 2.0f, 1.0f);
  Frames(4);
  // Both tweens of the transform count, the move and the scale. Four of eight frames have passed,
  // so the move stays at x = 4, and OnKill runs although nothing completed.
  EXPECT_EQ(tweens.Kill(&transform), 2);
  Frames(8);
  EXPECT_EQ(transform.localPosition(), glm::vec3(4, 0, 0));
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(other.localScale(), glm::vec3(2.0f));
  // A killed tween is no longer found by its target, so a second kill counts nothing.
  EXPECT_EQ(tweens.Kill(&transform), 0);
}

TEST_F(TweenManagerTest, KillByTargetCompletingJumpsToTheEndAndCompletesOnce) {
  int updates = 0, completed = 0;
  bool startedFirst = false;
  DOLocalMove(transform, {8, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
  // Still in its delay: it starts (reading its start value) and ends at once.
  DOScale(transform, 2.0f, 1.0f).SetDelay(5.0f).OnStart([&] { startedFirst = true; });
  Frames(4);
  // The tween still in its delay counts too, which makes two. Completing the move steps it once
  // more at its end value, so its four frame updates become five.
  EXPECT_EQ(DOKill(transform, true), 2);
  EXPECT_EQ(transform.localPosition(), glm::vec3(8, 0, 0));
  EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
  EXPECT_TRUE(startedFirst);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(completed, 1);
  Frames(8);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenManagerTest, KillAllEndsEveryTween) {
  int completed = 0;
  DOScale(transform, 2.0f, 1.0f).OnComplete([&] { ++completed; });
  DOVirtualDelayedCall(object, 0.5f, [&] { ++completed; });
  DOSequence(object).AppendInterval(1.0f).OnComplete([&] { ++completed; });
  // The sequence counts as one tween, so the total is three. The active count drops to zero at
  // once, without waiting for a frame.
  EXPECT_EQ(tweens.KillAll(), 3);
  EXPECT_EQ(tweens.activeCount(), 0u);
  Frames(10);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.KillAll(true), 0);
}

TEST_F(TweenManagerTest, HandlesReadEmptyOnceTheTweenEnded) {
  TweenHandle finished = DOScale(transform, 2.0f, 0.25f);
  TweenHandle killed = DOLocalMove(transform, {1, 1, 1}, 1.0f);
  TweenHandle running = DOLocalRotate(transform, {0, 90, 0}, 1.0f);
  SequenceHandle sequence = DOSequence(object).AppendInterval(2.0f);
  TweenHandle empty;
  killed.Kill();
  // Half a second is past the end of the 0.25 s tween but within the other two, so only the
  // handles of tweens still alive read as set.
  Frames(4);
  EXPECT_FALSE(finished);
  EXPECT_FALSE(killed);
  EXPECT_TRUE(running);
  EXPECT_TRUE(sequence);
  EXPECT_FLOAT_EQ(running->elapsed(), 0.5f);
  finished.Kill(true);  // ended tweens and empty handles take a kill quietly
  empty.Kill();
  sequence.Kill();
  EXPECT_FALSE(sequence);
  Frames(20);  // the manager has freed them all by now
  EXPECT_FALSE(running);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenManagerTest, IsTweeningSeesTopLevelAndNestedTweensOfATarget) {
  Transform& nestedOnly = engine.scene().CreateObject("Nested").transform();
  DOScale(transform, 2.0f, 1.0f);
  // The nested scale does not begin until 0.5 s, yet it must be reported from the moment it is
  // appended. The whole sequence ends at 1 s, the eighth frame.
  DOSequence(object).AppendInterval(0.5f).Append(DOScale(nestedOnly, 2.0f, 0.5f));
  EXPECT_TRUE(tweens.IsTweening(&transform));
  EXPECT_TRUE(tweens.IsTweening(&nestedOnly));
  EXPECT_FALSE(tweens.IsTweening(&object));  // the game object is not the transform
  Frames(8);
  EXPECT_FALSE(tweens.IsTweening(&transform));
  EXPECT_FALSE(tweens.IsTweening(&nestedOnly));
}

// ---- destroyed owners and targets -----------------------------------------------------------

TEST_F(TweenManagerTest, ATweenWhoseTargetIsDestroyedNeverCallsBack) {
  GameObject& doomed = engine.scene().CreateObject("Doomed");
  int calls = 0;
  DOScale(doomed.transform(), 2.0f, 1.0f)
      .OnUpdate([&] { ++calls; })
      .OnComplete([&] { ++calls; })
      .OnKill([&] { ++calls; });
  // The setter counts as well, so this catches a value being written for a destroyed target and
  // not just the callbacks.
  TweenHandle handle = DOColor(
      doomed.transform(), [] { return glm::vec4(1); }, [&](glm::vec4) { ++calls; }, glm::vec4(0), 1.0f);
  Frames(2);
  calls = 0;
  engine.Destroy(doomed);
  Frames(1);  // Destroy takes effect at the end of this frame: the tweens still ran in it
  // The count restarts because the tweens still stepped in the frame that carried out the
  // destruction. The ten frames after it run past the tweens' one second, so a completion would
  // show up.
  calls = 0;
  Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(handle);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenManagerTest, ADelayedCallOfADestroyedComponentNeverRuns) {
  int calls = 0;
  auto& caller = engine.scene().CreateObject("Caller").AddComponent<HookComponent>();
  auto& survivor = engine.scene().CreateObject("Survivor").AddComponent<HookComponent>();
  DOVirtualDelayedCall(caller, 0.5f, [&] { ++calls; });
  DOVirtualDelayedCall(survivor, 0.5f, [&] { ++calls; });
  Frames(2);
  // A quarter second has passed, so both calls are still pending. Ownership is by component, so
  // losing this one drops its call even though the game object lives on.
  engine.DestroyImmediate(caller);  // the component only: its object stays
  Frames(10);
  EXPECT_EQ(calls, 1);  // the survivor's
  EXPECT_TRUE(survivor.alive());
}

TEST_F(TweenManagerTest, AnOwnerDestroyedByItsOwnTweenGetsNoFurtherCallback) {
  std::vector<const char*> log;
  auto& caller = engine.scene().CreateObject("Caller").AddComponent<HookComponent>();
  float value = 0.0f;
  // The tween would take two steps in 0.25 s. The first destroys its owner from inside OnUpdate,
  // after which the second update, the completion and even OnKill must stay silent.
  DOTo<float>(caller, [&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.25f)
      .OnUpdate([&] {
        log.push_back("update");
        engine.DestroyImmediate(caller);
      })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  Frames(6);
  EXPECT_EQ(log, std::vector<const char*>{"update"});
}

TEST_F(TweenManagerTest, ALinkDropsATweenWithoutMakingItAKillTarget) {
  GameObject& item = engine.scene().CreateObject("Item");
  int updates = 0;
  // The tween's kill target remains the object it was made on, so killing by the item finds
  // nothing. The link only ties its life to the item: two updates happen, and none after the item
  // is destroyed.
  DOVirtualFloat(object, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).SetLink(item);
  EXPECT_EQ(DOKill(item), 0);
  Frames(2);
  EXPECT_EQ(updates, 2);
  engine.DestroyImmediate(item);
  Frames(4);
  EXPECT_EQ(updates, 2);
}

// ---- callbacks that kill and create ---------------------------------------------------------

TEST_F(TweenManagerTest, KillingFromInsideCallbacksIsSafe) {
  // A tween that kills itself from its update does not complete.
  int selfCompleted = 0;
  Tween* self = nullptr;
  // The pointer is filled as soon as the chain returns, well before the first frame can run the
  // lambda. At the second frame elapsed reaches 0.25, so the move stops at 4 × 0.25 = 1.
  self = &DOLocalMove(transform, {4, 0, 0}, 1.0f).SetEase(EaseType::Linear).OnUpdate([&] {
    if (self->elapsed() >= 0.25f) self->Kill();
  }).OnComplete([&] { ++selfCompleted; });

  // One that completes itself from its update runs its end once more and completes once.
  Transform& other = engine.scene().CreateObject("Other").transform();
  int updates = 0, completed = 0;
  Tween* finisher = nullptr;
  // The first update completes the tween, which steps to its end and calls this again, making two.
  // The inner kill must have no effect, or the completion would run twice.
  finisher = &DOScale(other, 3.0f, 1.0f).OnUpdate([&] {
    ++updates;
    finisher->Kill(true);
  }).OnComplete([&] {
    ++completed;
    finisher->Kill(true);       // already ended: nothing
    EXPECT_EQ(DOKill(other, true), 0);
  });

  // One whose completion kills every tween of its own target, and then all of them.
  Transform& third = engine.scene().CreateObject("Third").transform();
  int thirdKilled = 0;
  DOScale(third, 2.0f, 1.0f).OnKill([&] { ++thirdKilled; });
  // The move has already ended when its completion runs, so only the scale is left to count on
  // this target. KillAll then removes tweens while the manager is still stepping them.
  DOLocalMove(third, {1, 0, 0}, 0.25f).OnComplete([&] {
    EXPECT_EQ(DOKill(third), 1);
    tweens.KillAll();
  });

  Frames(8);
  EXPECT_EQ(transform.localPosition(), glm::vec3(1, 0, 0));  // stopped at 0.25 s
  EXPECT_EQ(selfCompleted, 0);
  EXPECT_EQ(other.localScale(), glm::vec3(3.0f));
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(thirdKilled, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenManagerTest, ManyTweensMadeInsideCallbacksAreSafe) {
  int made = 0, completed = 0;
  // Every update of this one makes 100 more, which themselves chain one more on completion.
  DOVirtualFloat(object, 0.0f, 1.0f, 1.0f, [&](float) {
    for (int i = 0; i < 100; ++i) {
      ++made;
      DOScale(transform, 1.0f + static_cast<float>(i), 0.25f).OnComplete([&] {
        DOVirtualDelayedCall(object, 0.0f, [&] { ++completed; });
      });
    }
  });
  // The last batch is made at 1 s and ends at 1.25 s, and its chained calls need one more frame.
  // Twenty frames, 2.5 s, leave room for all of that.
  Frames(20);
  EXPECT_EQ(made, 800);
  EXPECT_EQ(completed, 800);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenManagerTest, AChainOfInstantTweensAdvancesOneLinkPerFrame) {
  int links = 0;
  // The function refers to itself by reference, so it must outlive every pending call. It stops
  // scheduling once the tenth link has run.
  std::function<void()> next = [&] {
    if (++links < 10) DOVirtualDelayedCall(object, 0.0f, next);
  };
  DOVirtualDelayedCall(object, 0.0f, next);
  // A call made inside a callback waits for the next frame, so four frames run four links. Without
  // that wait the whole chain would run within one frame.
  Frames(4);
  EXPECT_EQ(links, 4);
  Frames(10);
  EXPECT_EQ(links, 10);
}
