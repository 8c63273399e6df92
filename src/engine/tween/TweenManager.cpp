// Advancing, killing and freeing the top-level tweens.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>

TweenManager& Tweens() { return Engine::Current().System<TweenManager>(); }

TweenManager::~TweenManager() = default;

void TweenManager::Register(const Object& owner, std::unique_ptr<Tween> tween) {
  tween->manager_ = this;
  tween->owner_ = &owner;
  tween->ownerLife_ = owner.life();
  tween->createdFrame_ = engine_.time().frameCount();
  tweens_.push_back(std::move(tween));
}

std::unique_ptr<Tween> TweenManager::Adopt(Tween& tween) {
  assert(tween.manager_ == this && "a sequence takes tweens of its own engine only");
  // The tween was most likely made just now: look from the back.
  for (size_t i = tweens_.size(); i-- > 0;)
    if (tweens_[i].get() == &tween) return std::move(tweens_[i]);
  assert(false && "the tween is not a top-level tween of this manager");
  return nullptr;
}

Tween& TweenManager::DelayedCall(const Object& owner, float seconds, std::function<void()> fn) {
  return Create<Tween>(owner, seconds).OnComplete(std::move(fn));
}

Sequence& TweenManager::CreateSequence(const Object& owner) { return Create<Sequence>(owner); }

void TweenManager::Animate() {
  const Time& time = engine_.time();
  const double scaled = time.deltaTime();
  const double unscaled = time.unscaledDeltaTime();
  const uint64_t frame = time.frameCount();
  // Tweens made by the callbacks below wait for the next frame (they are past `count`).
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = tweens_[i].get();
    if (!tween || !tween->active_ || tween->createdFrame_ == frame) continue;
    const double dt = tween->independent_ ? unscaled : scaled;
    if (dt <= 0.0) continue;
    tween->AdvanceTo(tween->position_ + dt);
  }
  // Nothing walks the list now; ended tweens and the slots of adopted ones go.
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t || !t->active_; });
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  // Tweens made by completion callbacks are not this call's business (they are past `count`).
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i)
    if (Tween* tween = tweens_[i].get()) killed += tween->KillTargeted(target, complete);
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* tween = tweens_[i].get();
    if (!tween || !tween->active_) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
    return t && t->active_ && !t->Orphaned() && (t->Targets(target) || t->HasNestedTarget(target));
  });
}

size_t TweenManager::activeCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) { return t && t->active_ && !t->Orphaned(); }));
}
