// Sequence: tweens, intervals and callbacks placed on one timeline and played as one tween.
//
//   DOSequence()
//       .Append(DOScale(t, 1.25f, 0.25f))
//       .Append(DOScale(t, 1.0f, 0.25f))
//       .AppendCallback([this] { Landed(); });
//
// Build it in the callback that created it: a tween put into a sequence must be fresh (just
// created, not started, not in another sequence), and nothing can be added once the sequence has
// started. The sequence takes the tween over; the tween's own time-scale setting is ignored.
// Each nested tween reads its start value when the timeline reaches it, after everything that
// ends at or before that moment has ended, so consecutive tweens of one value chain up.
// A sequence has no ease and no loops; a nested tween keeps its own ease and loops (finite).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

class Sequence final : public TweenChain<Sequence> {
 public:
  explicit Sequence(TweenKey key);
  ~Sequence() override;

  // At the end of the timeline.
  Sequence& Append(Tween& tween);
  // At the same time as the tween added last (the start of the timeline if there is none).
  Sequence& Join(Tween& tween);
  // At `time` seconds into the timeline.
  Sequence& Insert(float time, Tween& tween);
  // At the start; everything already placed moves back by the tween's length.
  Sequence& Prepend(Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

  size_t size() const { return items_.size(); }

 protected:
  void Play(double time, bool done) override;
  void DropNested() override;
  int KillNested(const Object* target, bool complete) override;
  bool HasNestedTarget(const Object* target) const override;

 private:
  struct Item {
    double start = 0.0;
    double length = 0.0;
    std::unique_ptr<Tween> tween;  // or, for a callback:
    std::function<void()> callback;
    bool done = false;
  };

  bool Buildable() const;
  void Place(double start, Tween& tween, bool atFront = false);
  void PlaceCallback(double start, std::function<void()> fn);
  void Shift(double seconds);
  void StepTo(double time, bool last);

  std::vector<Item> items_;
  double lastStart_ = 0.0;
  double cursor_ = -1.0;  // the timeline has been played up to here
};
