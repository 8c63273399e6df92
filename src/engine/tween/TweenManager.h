// TweenManager: the engine system that owns every tween and advances it in the frame's animation
// step (after timed routines, before LateUpdate) by the frame's scaled time, or its unscaled
// time for tweens made with SetUpdate(true). A tween made during a frame first moves on the next
// frame, so a tween of d seconds made at game time t completes in the frame that reaches t + d
// (as a routine's WaitSeconds does). While the time scale is 0, scaled tweens do not move at all.
//
//   auto& tweens = engine.System<TweenManager>();   // or Tweens() for the running engine
//   tweens.To<float>(*this, [&] { return radius; }, [&](float r) { SetRadius(r); }, 5.0f, 2.0f)
//       .SetTarget(this);
//   tweens.Kill(this);
//
// Every tween is created for an owner: it is dropped, silently, once the owner is destroyed.
//
// See Tween.h for the lifetime of the references these factories return and for the rules that
// keep a tween from calling into a destroyed object. Shortcuts.h has the usual shortcuts.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

class TweenManager final : public EngineSystem {
 public:
  explicit TweenManager(Engine& engine) : engine_(engine) {}
  ~TweenManager() override;

  // A value tween through a getter (read when the tween starts) and a setter.
  template <class T>
  Tweener<T>& To(const Object& owner, typename Tweener<T>::Getter get, typename Tweener<T>::Setter set, T end,
                 float duration) {
    return Create<Tweener<T>>(owner, std::move(get), std::move(set), end, duration);
  }
  // Calls fn (its OnComplete) after `seconds`.
  Tween& DelayedCall(const Object& owner, float seconds, std::function<void()> fn);
  Sequence& CreateSequence(const Object& owner);
  // Any tween class: T(TweenKey, args...), belonging to `owner`.
  template <class T, class... Args>
  T& Create(const Object& owner, Args&&... args) {
    static_assert(std::is_base_of_v<Tween, T>);
    auto tween = std::make_unique<T>(TweenKey{}, std::forward<Args>(args)...);
    T& ref = *tween;
    Register(owner, std::move(tween));
    return ref;
  }

  // Kills every running tween whose target is `target`, nested ones included; returns how many.
  // complete = true jumps each to its end first (see Tween::Kill).
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* target) const;
  // Running top-level tweens (a sequence counts once).
  size_t activeCount() const;

  void Animate() override;
  Engine& engine() const { return engine_; }

 private:
  friend class Sequence;
  void Register(const Object& owner, std::unique_ptr<Tween> tween);
  // Hands a top-level tween over to a sequence.
  std::unique_ptr<Tween> Adopt(Tween& tween);

  Engine& engine_;
  // Top-level tweens in creation order; a slot is empty once its tween moved into a sequence.
  std::vector<std::unique_ptr<Tween>> tweens_;
};

// The tween manager of the running engine (Engine::Current()).
TweenManager& Tweens();
