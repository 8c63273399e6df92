// Tweener<T>: animates one value (float, glm::vec2/vec3/vec4, glm::quat) from its start to an
// end through a getter and a setter. The start is read when the tween starts (after its delay),
// so a tween queued behind another starts where the first one left the value. Quaternions
// take the shortest arc (slerp); overshooting eases extrapolate past the ends.
#pragma once

#include <functional>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

// How a tweened value blends, and what "relative" adds to it.
inline float TweenBlend(float a, float b, float t) { return a + (b - a) * t; }
inline glm::vec2 TweenBlend(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }
inline glm::vec3 TweenBlend(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
inline glm::vec4 TweenBlend(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }
inline glm::quat TweenBlend(glm::quat a, glm::quat b, float t) { return glm::normalize(glm::slerp(a, b, t)); }
template <class T>
T TweenOffset(T base, T delta) {
  return base + delta;
}
inline glm::quat TweenOffset(glm::quat base, glm::quat delta) { return base * delta; }

template <class T>
class Tweener final : public TweenChain<Tweener<T>> {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  Tweener(TweenKey key, Getter get, Setter set, T end, float duration)
      : TweenChain<Tweener<T>>(key, duration), get_(std::move(get)), set_(std::move(set)), end_(end) {
    assert(get_ && set_ && "a tweener needs a getter and a setter");
  }

  Tweener& SetEase(EaseType ease) {
    ease_ = ease;
    return *this;
  }
  // loops = -1 repeats until killed. Yoyo plays every second loop backwards.
  Tweener& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (!this->Configurable("SetLoops")) return *this;
    assert(loops != 0 && loops >= -1 && "loops is a positive count, or -1 for endless");
    this->loops_ = loops;
    this->loopType_ = type;
    return *this;
  }
  // The end is an offset from the start (added; for rotations, applied after it).
  Tweener& SetRelative(bool relative = true) {
    if (this->Configurable("SetRelative")) relative_ = relative;
    return *this;
  }
  // Plays backwards: from the given end to the value the target has now. The value jumps to
  // the given end at once, so nothing shows the old value while a delay runs.
  Tweener& From() {
    if (!this->Configurable("From")) return *this;
    T now = get_();
    start_ = relative_ ? TweenOffset(now, end_) : end_;
    end_ = now;
    return StartFrom();
  }
  // Starts from `start` instead of the current value (which jumps there at once).
  Tweener& From(T start) {
    if (!this->Configurable("From")) return *this;
    if (relative_) end_ = TweenOffset(start, end_);
    start_ = start;
    return StartFrom();
  }

  EaseType ease() const { return ease_; }
  T startValue() const { return start_; }  // meaningful once started
  T endValue() const { return end_; }
  T value() const { return value_; }       // the value last set

 protected:
  void Begin() override {
    if (fromSet_) return;
    start_ = get_();
    if (relative_) end_ = TweenOffset(start_, end_);
  }
  void Play(double time, bool done) override {
    value_ = TweenBlend(start_, end_, Ease(ease_, this->LoopProgress(time, done)));
    set_(value_);
  }

 private:
  Tweener& StartFrom() {
    fromSet_ = true;
    relative_ = false;
    value_ = start_;
    set_(start_);
    return *this;
  }

  Getter get_;
  Setter set_;
  T start_{};
  T end_;
  T value_{};
  EaseType ease_ = kDefaultEase;
  bool relative_ = false;
  bool fromSet_ = false;
};
