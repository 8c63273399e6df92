// Sequences: where each item falls on the timeline, chaining one value, and killing.
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/tween/TweenFixture.h"

using SequenceTest = TweenScene;

namespace {
// Records "<what> @<game time>" lines.
struct Timeline {
  Timeline(Engine& e, Object& o) : engine(e), object(o) {}
  Engine& engine;
  Object& object;  // owns the spans
  std::vector<std::string> lines;
  // The closure keeps a pointer to this Timeline and reads the clock when it runs, not when it is
  // made. The Timeline must therefore stay in place until the last noted callback has run.
  std::function<void()> Note(std::string what) {
    return [this, what] { lines.push_back(fmt::format("{} @{}", what, engine.time().time())); };
  }
  // A tween of `seconds` that notes its start and its end.
  Tween& Span(const char* name, float seconds) {
    return DOVirtualDelayedCall(object, seconds, Note(std::string(name) + " end")).OnStart(Note(std::string(name) + " start"));
  }
};
}  // namespace

// A fills 0 to 0.5 and B shares its start. The interval pushes the end to 0.75, where the callback
// and C fall, so C ends at 1. D is placed at 0.125 by absolute time and leaves the rest where it
// was.
TEST_F(SequenceTest, SequenceItemsFallWhereAppendJoinIntervalsAndInsertPutThem) {
  Timeline t(engine, object);
  DOSequence(object)
      .Append(t.Span("A", 0.5f))
      .Join(t.Span("B", 0.25f))
      .AppendInterval(0.25f)
      .AppendCallback(t.Note("callback"))
      .Append(t.Span("C", 0.25f))
      .Insert(0.125f, t.Span("D", 0.125f))
      .OnComplete(t.Note("sequence end"));
  Frames(10);
  // Order within one frame matters too: at 0.75 the callback comes before the start of C, and at 1
  // the last child ends before the sequence does.
  EXPECT_EQ(t.lines, (std::vector<std::string>{
                         "A start @0.125", "B start @0.125", "D start @0.125",  // the first frame reaches 0.125
                         "B end @0.25", "D end @0.25", "A end @0.5",
                         "callback @0.75", "C start @0.75", "C end @1", "sequence end @1"}));
}

TEST_F(SequenceTest, PrependPutsItemsBeforeEverythingPlacedSoFar) {
  Timeline t(engine, object);
  // Each prepend shifts what is already there. A moves from 0 to 0.25 for the interval, then to
  // 0.5 for B, which leaves B at 0 to 0.25, a gap, and A at 0.5 to 0.75.
  DOSequence(object).Append(t.Span("A", 0.25f)).PrependInterval(0.25f).Prepend(t.Span("B", 0.25f));
  Frames(6);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"B start @0.125", "B end @0.25", "A start @0.5", "A end @0.75"}));
}

TEST_F(SequenceTest, ConsecutiveTweensOfOneValueChainEvenWithinOneFrame) {
  transform.SetLocalScale(glm::vec3(0.0f));
  // Both tweens are made while the scale is still 0, so the second must read its start value when
  // its turn comes, not here.
  DOSequence(object).Append(DOScale(transform, 1.25f, 0.25f)).Append(DOScale(transform, 1.0f, 0.25f));
  Frames(1, 0.375f);  // past the first: the second starts from 1.25 and is half way
  // The default ease gives 1 - 0.5² = 0.75 at half time, so the expected scale is 1.25 - 0.25 ×
  // 0.75 = 1.0625.
  EXPECT_FLOAT_EQ(transform.localScale().x, 1.25f + (1.0f - 1.25f) * 0.75f);
  Frames(1, 0.375f);
  EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));
}

TEST_F(SequenceTest, ASequenceWithADelayIsBuiltAfterItIsMadeAndRunsNestedSequences) {
  // Made empty, filled in later in the same callback, as a keeper of a running sequence does.
  SequenceHandle handle = DOSequence(object);
  handle->SetDelay(0.25f);
  // Once appended, the inner sequence follows the outer clock. If it also ran by itself, the
  // position would already have moved during the outer delay.
  Sequence& inner = DOSequence(object);
  inner.Append(DOLocalMove(transform, {1, 0, 0}, 0.25f)).Append(DOLocalMove(transform, {1, 2, 0}, 0.25f));
  handle->Append(inner).Append(DOScale(transform, 3.0f, 0.25f));
  Frames(2);
  EXPECT_EQ(transform.localPosition(), glm::vec3(0));
  // Six frames reach 0.75 s, which is the 0.25 s delay plus the 0.5 s inner sequence. The scale
  // tween is only about to begin, so the scale is still 1.
  Frames(4);
  EXPECT_EQ(transform.localPosition(), glm::vec3(1, 2, 0));
  EXPECT_EQ(transform.localScale(), glm::vec3(1));
  Frames(2);
  EXPECT_EQ(transform.localScale(), glm::vec3(3));
  EXPECT_FALSE(handle);
}

TEST_F(SequenceTest, KillingASequenceStopsItsChildrenWhereTheyAre) {
  int calls = 0;
  transform.SetLocalScale(glm::vec3(0.0f));
  Sequence& sequence = DOSequence(object)
                           .Append(DOScale(transform, 2.0f, 0.5f).SetEase(EaseType::Linear).OnComplete([&] { ++calls; }))
                           .AppendCallback([&] { ++calls; })
                           .OnComplete([&] { ++calls; });
  // A quarter second of a linear half second takes the scale from 0 to 1, and the kill must freeze
  // it there.
  Frames(2);
  sequence.Kill();
  Frames(8);
  EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));
  EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, CompletingASequencePlaysTheRestInOrderOnce) {
  Timeline t(engine, object);
  transform.SetLocalScale(glm::vec3(0.0f));
  Sequence& sequence = DOSequence(object)
                           .Append(DOScale(transform, 1.25f, 0.25f).OnComplete(t.Note("pop")))
                           .Append(DOScale(transform, 1.0f, 0.25f).OnComplete(t.Note("settle")))
                           .AppendCallback(t.Note("callback"))
                           .OnComplete(t.Note("done"));
  Frames(1);
  // Completing plays the remaining children in timeline order without waiting for time, so all
  // four notes carry 0.125 and the scale rests at the last tween's 1, not at 1.25.
  sequence.Kill(true);
  EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));
  EXPECT_EQ(t.lines, (std::vector<std::string>{"pop @0.125", "settle @0.125", "callback @0.125", "done @0.125"}));
  Frames(8);
  EXPECT_EQ(t.lines.size(), 4u);
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
  Transform& other = engine.scene().CreateObject("Other").transform();
  int sequenceDone = 0;
  DOSequence(object)
      .Append(DOScale(transform, 2.0f, 0.5f).SetEase(EaseType::Linear))
      .Join(DOScale(other, 2.0f, 0.5f))
      .Append(DOLocalMove(transform, {1, 0, 0}, 0.5f))
      .OnComplete([&] { ++sequenceDone; });
  Frames(2);
  EXPECT_EQ(tweens.Kill(&transform), 2);  // the running scale and the move still to come
  // Only the two children on this transform are gone. The joined scale of the other object runs
  // on, and the sequence still reaches its end at 1 s and completes.
  Frames(8);
  EXPECT_EQ(transform.localScale(), glm::vec3(1.5f));
  EXPECT_EQ(transform.localPosition(), glm::vec3(0));
  EXPECT_EQ(other.localScale(), glm::vec3(2.0f));
  EXPECT_EQ(sequenceDone, 1);
}

TEST_F(SequenceTest, ASequenceDropsWithItsOwnerAndSkipsChildrenWhoseTargetIsGone) {
  int calls = 0;
  GameObject& doomed = engine.scene().CreateObject("Doomed");
  auto& caller = engine.scene().CreateObject("Caller").AddComponent<HookComponent>();
  DOSequence(caller).AppendInterval(0.5f).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
  DOSequence(object)
      .Append(DOScale(doomed.transform(), 2.0f, 0.5f).OnUpdate([&] { ++calls; }))
      .Append(DOScale(transform, 2.0f, 0.25f));
  Frames(1);
  engine.DestroyImmediate(caller);
  engine.DestroyImmediate(doomed);
  // The doomed scale has already called OnUpdate in the first frame, so the count restarts here to
  // see only calls made after the destruction.
  calls = 0;
  Frames(8);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
}

TEST_F(SequenceTest, ASequenceCompletedFromInsideItsChildEndsOnce) {
  int childUpdates = 0, sequenceDone = 0;
  Sequence* sequence = nullptr;
  sequence = &DOSequence(object)
                  .Append(DOScale(transform, 2.0f, 1.0f).OnUpdate([&] {
                    ++childUpdates;
                    // The first update completes the sequence, which steps this child to its end
                    // and so enters this lambda again. That second call must change nothing, or
                    // the sequence would complete twice or recurse.
                    sequence->Kill(true);
                  }))
                  .Append(DOLocalMove(transform, {0, 1, 0}, 1.0f))
                  .OnComplete([&] { ++sequenceDone; });
  Frames(4);
  EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
  EXPECT_EQ(transform.localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(childUpdates, 2);  // its own step, then its end
  EXPECT_EQ(sequenceDone, 1);
}

TEST_F(SequenceTest, AnIndependentSequenceRunsWhilePaused) {
  engine.time().SetTimeScale(0.0f);
  // The flag is set on the sequence alone, yet the child has to follow unscaled time as well.
  DOSequence(object).Append(DOScale(transform, 2.0f, 0.25f)).SetUpdate(true);
  Frames(2);
  EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
}
