// The sequence timeline: placing items, and playing them in time order.
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/tween/TweenManager.h"

Sequence::Sequence(TweenKey key) : TweenChain<Sequence>(key, 0.0f) {}

Sequence::~Sequence() = default;

// ---- building -------------------------------------------------------------------------------

bool Sequence::Buildable() const {
  assert(!started() && "a sequence cannot change once it has started; build it where it is created");
  return !started();
}

void Sequence::Place(double start, Tween& tween, bool atFront) {
  assert(&tween != this && "a sequence cannot contain itself");
  assert(!tween.nested() && !tween.started() && "only a fresh tween can be put in a sequence");
  assert(tween.loops() >= 0 && "a tween with endless loops would never let its sequence end");
  assert(start >= 0.0 && "a sequence's timeline starts at 0");
  std::unique_ptr<Tween> owned = manager_->Adopt(tween);
  owned->parent_ = this;
  // Put into a sequence that has already ended: it ends with it.
  if (!active()) owned->Drop();
  Item item;
  item.start = start;
  item.length = owned->fullDuration();
  item.tween = std::move(owned);
  duration_ = std::max(duration_, item.start + item.length);
  lastStart_ = start;
  items_.insert(atFront ? items_.begin() : items_.end(), std::move(item));
}

void Sequence::PlaceCallback(double start, std::function<void()> fn) {
  assert(start >= 0.0 && "a sequence's timeline starts at 0");
  Item item;
  item.start = start;
  item.callback = std::move(fn);
  duration_ = std::max(duration_, start);
  items_.push_back(std::move(item));
}

void Sequence::Shift(double seconds) {
  for (Item& item : items_) item.start += seconds;
  duration_ += seconds;
  lastStart_ += seconds;
}

Sequence& Sequence::Append(Tween& tween) {
  if (Buildable()) Place(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  if (Buildable()) Place(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
  if (Buildable()) Place(time, tween);
  return *this;
}

Sequence& Sequence::Prepend(Tween& tween) {
  if (Buildable()) {
    Shift(tween.fullDuration());
    Place(0.0, tween, true);
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  assert(seconds >= 0.0f && "an interval cannot be negative");
  if (Buildable()) duration_ += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  assert(seconds >= 0.0f && "an interval cannot be negative");
  if (Buildable()) Shift(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (Buildable()) PlaceCallback(duration_, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  if (Buildable()) PlaceCallback(time, std::move(fn));
  return *this;
}

// ---- playing --------------------------------------------------------------------------------

void Sequence::Play(double time, bool done) {
  // Stop at every start and end between where the timeline was and `time`, in time order.
  while (active()) {
    double next = time;
    for (const Item& item : items_) {
      if (item.done) continue;
      double end = item.start + item.length;
      if (item.start > cursor_ && item.start < next) next = item.start;
      if (end > cursor_ && end < next) next = end;
    }
    // Moved on first: a callback that completes the sequence from inside this step must not
    // replay the step.
    cursor_ = next;
    StepTo(next, done && next >= time);
    if (!active() || next >= time) return;
  }
}

void Sequence::StepTo(double time, bool last) {
  // What ends by `time` goes first: a tween that starts where another ends then reads its start
  // value after the other has set its end value.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (item.done || (!last && item.start > time)) continue;
      const bool ends = last || item.start + item.length <= time;
      if (ends != (pass == 0)) continue;
      if (item.tween) {
        item.tween->AdvanceTo(ends ? item.length : time - item.start);
        item.done = !item.tween->active();
      } else {
        item.done = true;
        // The sequence's owner guards its callbacks: the Orphaned check below and before each step.
        item.callback();
      }
      if (!active()) return;
      if (Orphaned()) return Drop();
    }
  }
}

void Sequence::DropNested() {
  for (Item& item : items_)
    if (item.tween) item.tween->Drop();
}

int Sequence::KillNested(const Object* target, bool complete) {
  int killed = 0;
  // By index: a completion may add to a sequence that has not started yet.
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].tween) killed += items_[i].tween->KillTargeted(target, complete);
  return killed;
}

bool Sequence::HasNestedTarget(const Object* target) const {
  for (const Item& item : items_)
    if (item.tween && item.tween->active() && (item.tween->Targets(target) || item.tween->HasNestedTarget(target)))
      return true;
  return false;
}
