// Tween: one animation on the engine's timeline, owned and advanced by the TweenManager.
// The base class is a plain timer (a delayed call); Tweener<T> animates a value and Sequence
// runs other tweens on a shared timeline.
//
// Lifetime rule. Factories return a reference (Tween&, Tweener<T>&, Sequence&) to an object the
// manager owns. Use it to configure the tween in the callback that created it, and only there:
// the manager frees a tween in its next Animate step after the tween ended (completed, killed or
// dropped; a nested tween goes with its sequence), so a reference kept across frames may dangle. To refer to a tween later, keep a
// TweenHandle (TweenHandle h = DOScale(...);): it reads empty once the tween has ended, and
// calling Kill through it is always safe.
//
// Safety. A tween belongs to the owner it was created for, and to its kill target and link
// object if set. Once any of them is destroyed the tween is dropped silently: no more value
// changes and no callback at all (not even OnKill). What a callback creates names its own owner.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

class Sequence;
class Tween;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// Shared by a tween and its handles; the tween clears it when it ends.
struct TweenLife {
  Tween* tween = nullptr;
};

// Only the manager constructs tweens (TweenManager::Create); a tween on the stack would never run.
class TweenKey {
  TweenKey() = default;
  friend class TweenManager;
};

class Tween {
 public:
  Tween(TweenKey, float duration);
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Options. The delay (and a tweener's loops, From and SetRelative) count only before the tween
  // starts; set later, they are ignored with a warning. The others may change at any time.
  Tween& SetDelay(float seconds);
  // True: advance with unscaled time, so the tween runs on while the time scale is 0.
  Tween& SetUpdate(bool independentOfTimeScale);
  // The object that TweenManager::Kill(target) finds; the tween is dropped when it is destroyed.
  Tween& SetTarget(Object* target);
  // Drops the tween when `guard` is destroyed, without making it a kill target. Each call adds
  // a guard.
  Tween& SetLink(Object& guard);
  Tween& OnStart(std::function<void()> fn);     // once, when the delay is over
  Tween& OnUpdate(std::function<void()> fn);    // after every step, the last one included
  Tween& OnComplete(std::function<void()> fn);  // once, at the end (never after a plain Kill)
  Tween& OnKill(std::function<void()> fn);      // once, when it ends by completing or by Kill

  // Ends the tween. complete = true first jumps to the end value and runs OnUpdate and
  // OnComplete once (starting it first if it had not started). Safe to call from any callback,
  // its own included, and on a tween that has already ended (nothing happens).
  void Kill(bool complete = false);

  bool active() const { return active_; }  // waiting or running: not completed, killed or dropped
  bool started() const { return started_; }
  bool completed() const { return completed_; }
  bool nested() const { return parent_ != nullptr; }
  float delay() const { return static_cast<float>(delay_); }
  float duration() const { return static_cast<float>(duration_); }
  int loops() const { return loops_; }  // -1: endless
  float elapsed() const { return static_cast<float>(position_); }  // since creation, delay included
  // The delay and every loop: the tween's length inside a sequence.
  double fullDuration() const;
  Object* target() const { return targetLife_ && targetLife_->object ? target_ : nullptr; }
  const Object* owner() const { return ownerLife_ && ownerLife_->object ? owner_ : nullptr; }
  bool independentOfTimeScale() const { return independent_; }

 protected:
  // Reads the start values (the delay is over).
  virtual void Begin() {}
  // Shows the state at `time` into the loops, in [0, loops × duration]; `done` on the last step.
  virtual void Play(double /*time*/, bool /*done*/) {}
  // The loop and its progress (0..1, before easing, reversed on the way back of a yoyo) at time.
  float LoopProgress(double time, bool done) const;
  // Ends nested tweens without callbacks (a sequence's children).
  virtual void DropNested() {}
  virtual int KillNested(const Object* /*target*/, bool /*complete*/) { return 0; }
  virtual bool HasNestedTarget(const Object* /*target*/) const { return false; }
  // For the options of subclasses: true until the tween has started.
  bool Configurable(const char* option) const;

  double duration_ = 0.0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;

 private:
  friend class TweenManager;
  friend class Sequence;
  template <class T>
  friend class TweenHandleOf;

  enum Slot : uint8_t { kStart = 1, kUpdate = 2, kComplete = 4, kKill = 8 };

  void AdvanceTo(double position);
  void Complete();
  void Drop();
  void Release();
  bool Orphaned() const;
  // Runs a callback unless a guarded object is gone (then drops the tween).
  bool Invoke(std::function<void()>& fn, Slot slot);
  void SetCallback(std::function<void()>& slot, std::function<void()> fn, Slot bit);
  int KillTargeted(const Object* target, bool complete);
  bool Targets(const Object* target) const;
  const std::shared_ptr<TweenLife>& Life();

  TweenManager* manager_ = nullptr;
  Sequence* parent_ = nullptr;
  const Object* owner_ = nullptr;
  std::shared_ptr<ObjectLife> ownerLife_;
  Object* target_ = nullptr;
  std::shared_ptr<ObjectLife> targetLife_;
  std::vector<std::shared_ptr<ObjectLife>> links_;
  std::shared_ptr<TweenLife> life_;  // made when the first handle is taken
  std::function<void()> onStart_, onUpdate_, onComplete_, onKill_;
  double delay_ = 0.0;
  double position_ = 0.0;
  uint64_t createdFrame_ = 0;
  uint8_t running_ = 0;  // Slot bits of the callbacks running now
  bool independent_ = false;
  bool started_ = false;
  bool active_ = true;
  bool completed_ = false;
  bool completing_ = false;
};

// The options again, returning the concrete type so that chains keep it:
// DOScale(t, 1.25f, 0.25f).SetDelay(1).SetEase(EaseType::OutBack).
template <class Self>
class TweenChain : public Tween {
 public:
  using Tween::Tween;
  Self& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
  Self& SetUpdate(bool independentOfTimeScale) { return Chain(Tween::SetUpdate(independentOfTimeScale)); }
  Self& SetTarget(Object* target) { return Chain(Tween::SetTarget(target)); }
  Self& SetLink(Object& guard) { return Chain(Tween::SetLink(guard)); }
  Self& OnStart(std::function<void()> fn) { return Chain(Tween::OnStart(std::move(fn))); }
  Self& OnUpdate(std::function<void()> fn) { return Chain(Tween::OnUpdate(std::move(fn))); }
  Self& OnComplete(std::function<void()> fn) { return Chain(Tween::OnComplete(std::move(fn))); }
  Self& OnKill(std::function<void()> fn) { return Chain(Tween::OnKill(std::move(fn))); }

 private:
  Self& Chain(Tween&) { return static_cast<Self&>(*this); }
};

// A reference to a tween that may outlive it: reads empty once the tween has ended.
template <class T>
class TweenHandleOf {
 public:
  TweenHandleOf() = default;
  TweenHandleOf(T& tween) : life_(tween.Life()) {}
  template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  TweenHandleOf(const TweenHandleOf<U>& other) : life_(other.life_) {}

  T* get() const { return life_ && life_->tween ? static_cast<T*>(life_->tween) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    assert(t && "tween handle used after its tween ended; test it with if (handle) first");
    return t;
  }
  // Kills the tween if it is still running.
  void Kill(bool complete = false) const {
    if (T* t = get()) t->Kill(complete);
  }
  void reset() { life_.reset(); }

 private:
  template <class U>
  friend class TweenHandleOf;
  std::shared_ptr<TweenLife> life_;
};

using TweenHandle = TweenHandleOf<Tween>;
using SequenceHandle = TweenHandleOf<Sequence>;
