// The timeline of one tween: delay, start, loops, completion, kill and the liveness guards.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"

namespace {
// Frame times are summed in double; this absorbs their rounding so that sixty steps of 1/60 s
// finish a one-second tween on the sixtieth frame.
constexpr double kTimeEpsilon = 1e-6;

// Testing for >= 0 rather than < 0 also sends NaN to the warning and the 0.
double CheckedSeconds(float seconds, const char* what) {
  if (seconds >= 0.0f) return seconds;
  Log::Warning("Tween {} of {} s is not a positive time; 0 is used", what, seconds);
  return 0.0;
}
}  // namespace

Tween::Tween(TweenKey, float duration) : duration_(CheckedSeconds(duration, "duration")) {}

Tween::~Tween() {
  // Covers a tween destroyed before it ended, for instance along with its manager: its handles
  // then read empty.
  if (life_) life_->tween = nullptr;
}

// ---- options --------------------------------------------------------------------------------

bool Tween::Configurable(const char* option) const {
  // An ended tween ignores the option without a warning.
  if (!active_) return false;
  if (started_) {
    Log::Warning("Tween option {} set after the tween started; it is ignored", option);
    return false;
  }
  return true;
}

Tween& Tween::SetDelay(float seconds) {
  if (Configurable("SetDelay")) delay_ = CheckedSeconds(seconds, "delay");
  return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
  // Allowed at any time, because only the choice of the next frame's delta depends on it;
  // position_ does not jump.
  independent_ = independentOfTimeScale;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  target_ = target;
  // The raw pointer cannot tell whether the object still exists, so its life record is kept beside
  // it. A null target clears both.
  targetLife_ = target ? target->life() : nullptr;
  return *this;
}

Tween& Tween::SetLink(Object& guard) {
  links_.push_back(guard.life());
  return *this;
}

void Tween::SetCallback(std::function<void()>& slot, std::function<void()> fn, Slot bit) {
  // Assigning to a std::function destroys the closure it holds, which must not happen while that
  // closure executes. Replacing a different slot is fine.
  assert(!(running_ & bit) && "a tween callback cannot replace itself while it runs");
  slot = std::move(fn);
}

Tween& Tween::OnStart(std::function<void()> fn) {
  SetCallback(onStart_, std::move(fn), kStart);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  SetCallback(onUpdate_, std::move(fn), kUpdate);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  SetCallback(onComplete_, std::move(fn), kComplete);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  SetCallback(onKill_, std::move(fn), kKill);
  return *this;
}

double Tween::fullDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  // Delay 0.5, duration 2 and 3 loops give 6.5 s.
  return delay_ + duration_ * loops_;
}

// ---- the timeline ---------------------------------------------------------------------------

void Tween::AdvanceTo(double position) {
  if (!active_) return;
  if (Orphaned()) return Drop();
  position_ = position;
  if (!started_) {
    if (position_ + kTimeEpsilon < delay_) return;
    // Set before Begin and OnStart, so a Kill(true) from OnStart re-enters here without starting
    // twice; the outer call then sees active_ false and returns.
    started_ = true;
    Begin();
    if (!Invoke(onStart_, kStart) || !active_) return;
  }
  const double length = loops_ < 0 ? std::numeric_limits<double>::infinity() : duration_ * loops_;
  // The epsilon above can start the tween just short of its delay, hence the clamp to 0.
  double time = std::max(0.0, position_ - delay_);
  const bool done = time + kTimeEpsilon >= length;
  if (done) time = length;
  Play(time, done);
  // A setter called by Play may have killed this tween.
  if (!active_) return;
  if (!Invoke(onUpdate_, kUpdate) || !active_) return;
  if (done) Complete();
}

float Tween::LoopProgress(double time, bool done) const {
  int loop = 0;
  double progress = 1.0;
  // At the exact end q is a whole number and would give progress 0 of a loop that does not exist,
  // so the last loop is used at progress 1. Two yoyo loops thus end back at the start.
  if (done) {
    loop = std::max(loops_, 1) - 1;
  } else if (duration_ > 0.0) {
    // Duration 2 and time 5 give q = 2.5: loop 2, progress 0.5. A zero duration skips the division
    // and keeps progress 1.
    double q = time / duration_;
    loop = static_cast<int>(std::floor(q));
    progress = q - loop;
  }
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) progress = 1.0 - progress;
  return static_cast<float>(progress);
}

void Tween::Complete() {
  completed_ = true;
  // Released before the callbacks, so in OnComplete the handles already read empty and a further
  // Kill does nothing.
  Release();
  DropNested();
  if (Invoke(onComplete_, kComplete)) Invoke(onKill_, kKill);
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (!complete) {
    Release();
    DropNested();
    Invoke(onKill_, kKill);
    return;
  }
  if (completing_) return;  // asked again from a callback of the completion itself
  completing_ = true;
  if (loops_ < 0) {
    // An endless tween completes as if the loop it is in were its last.
    double time = std::max(0.0, position_ - delay_);
    // Duration 2 and time 5 give floor(2.5) + 1 = 3 loops, which keeps the direction of a yoyo.
    // Before the start, or with no duration, it is one loop.
    loops_ = duration_ > 0.0 && started_ ? static_cast<int>(std::floor(time / duration_)) + 1 : 1;
  }
  AdvanceTo(fullDuration());
  completing_ = false;
}

void Tween::Release() {
  // The object stays allocated, since callers up the stack may still be using it; the manager
  // frees it in Animate.
  active_ = false;
  if (life_) life_->tween = nullptr;
}

void Tween::Drop() {
  Release();
  DropNested();
}

bool Tween::Orphaned() const {
  // An empty pointer means no such guard was set, not that the object is gone.
  auto gone = [](const std::shared_ptr<ObjectLife>& life) { return life && !life->object; };
  return gone(ownerLife_) || gone(targetLife_) || std::any_of(links_.begin(), links_.end(), gone);
}

bool Tween::Invoke(std::function<void()>& fn, Slot slot) {
  if (Orphaned()) {
    Drop();
    return false;
  }
  if (!fn) return true;
  // Saved and restored rather than cleared, so a nested call of the same slot leaves the outer
  // call's bit set.
  uint8_t was = running_;
  running_ |= slot;
  fn();
  running_ = was;
  // Checked again because the callback itself may have destroyed the owner, target or a link.
  if (Orphaned()) {
    Drop();
    return false;
  }
  return true;
}

bool Tween::Targets(const Object* target) const {
  // Liveness is tested too, as a new object may occupy the address of a destroyed one.
  return target_ == target && targetLife_ && targetLife_->object;
}

int Tween::KillTargeted(const Object* target, bool complete) {
  if (!active_) return 0;
  if (Targets(target)) {
    Kill(complete);
    return 1;
  }
  // Reached only without a match of its own, so a matching sequence counts as 1 whatever it
  // contains.
  return KillNested(target, complete);
}

const std::shared_ptr<TweenLife>& Tween::Life() {
  // A handle taken after the end gets a record that is already empty.
  if (!life_) life_ = std::make_shared<TweenLife>(TweenLife{active_ ? this : nullptr});
  return life_;
}
