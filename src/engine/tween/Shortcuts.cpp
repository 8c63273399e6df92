// The shortcuts: each is a Tweener over one transform property, or over caller-given accessors.
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"

namespace {
// Takes the engine from the transform itself, whereas the shortcuts for plain objects further down
// go through Tweens(), which asks Engine::Current().
TweenManager& TweensOf(Transform& transform) { return transform.engine().System<TweenManager>(); }

// T is deduced from `end`; get and set are pointers to members of Transform.
template <class T, class Get, class Set>
Tweener<T>& TransformTween(Transform& transform, Get get, Set set, T end, float duration) {
  // The accessors hold a raw pointer. The transform is both owner and target of the tween, so once
  // it is destroyed AdvanceTo drops the tween instead of playing it.
  Transform* t = &transform;
  return TweensOf(transform)
      .To<T>(transform, [t, get] { return (t->*get)(); }, [t, set](T value) { (t->*set)(value); }, end, duration)
      .SetTarget(&transform);
}

// One axis of the local scale.
Tweener<float>& ScaleAxis(Transform& transform, int axis, float end, float duration) {
  Transform* t = &transform;
  return TweensOf(transform)
      .To<float>(transform, [t, axis] { return t->localScale()[axis]; },
                 [t, axis](float value) {
                   // The whole scale is read again at every step and one component replaced, so
                   // tweens on different axes of the same transform can overlap without undoing
                   // each other.
                   glm::vec3 s = t->localScale();
                   s[axis] = value;
                   t->SetLocalScale(s);
                 },
                 end, duration)
      .SetTarget(&transform);
}

class PunchScaleTween final : public TweenChain<PunchScaleTween> {
 public:
  // A vibrato below 1 counts as 1. That single half-swing never goes negative, so elasticity then
  // has no effect.
  PunchScaleTween(TweenKey key, Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity)
      : TweenChain<PunchScaleTween>(key, duration),
        transform_(&transform),
        punch_(punch),
        vibrato_(std::max(vibrato, 1)),
        elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    // The owner alone is not a kill target; this is what lets DOKill(transform) find the punch.
    SetTarget(&transform);
  }

 protected:
  // Read when the delay is over. Each step then writes start_ plus an offset, so scale changes
  // made elsewhere during the punch are overwritten.
  void Begin() override { start_ = transform_->localScale(); }
  void Play(double time, bool done) override {
    float p = LoopProgress(time, done);
    // On the last step the offset is exactly 0, so the scale ends on start_ itself.
    transform_->SetLocalScale(start_ + punch_ * Swing(done ? 1.0f : p));
  }

 private:
  // A sine of `vibrato` half-swings that fades out linearly and is 0 at both ends.
  float Swing(float p) const {
    if (p <= 0.0f || p >= 1.0f) return 0.0f;
    // With vibrato 10, p = 0.05 is the first peak: sin(0.5 pi) = 1, faded to 0.95 of the punch.
    float s = std::sin(p * std::numbers::pi_v<float> * static_cast<float>(vibrato_));
    // Only the swings below the start are damped: at p = 0.15 with elasticity 0.5 the offset is -1
    // * 0.5 * 0.85 = -0.425 of the punch. At 0 the scale rests at the start during those swings.
    if (s < 0.0f) s *= elasticity_;
    return (1.0f - p) * s;
  }

  Transform* transform_;
  glm::vec3 punch_;
  glm::vec3 start_{1.0f};
  int vibrato_;
  float elasticity_;
};
}  // namespace

Tweener<glm::vec3>& DOScale(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(transform, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}
Tweener<glm::vec3>& DOScale(Transform& transform, float end, float duration) {
  return DOScale(transform, glm::vec3(end), duration);
}
Tweener<float>& DOScaleX(Transform& transform, float end, float duration) {
  return ScaleAxis(transform, 0, end, duration);
}
Tweener<float>& DOScaleY(Transform& transform, float end, float duration) {
  return ScaleAxis(transform, 1, end, duration);
}
Tweener<float>& DOScaleZ(Transform& transform, float end, float duration) {
  return ScaleAxis(transform, 2, end, duration);
}

Tween& DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  // The first transform is the owner for Create, the second goes to the constructor.
  return TweensOf(transform).Create<PunchScaleTween>(transform, transform, punch, duration, vibrato, elasticity);
}

Tweener<glm::vec3>& DOMove(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(transform, &Transform::position, &Transform::SetPosition, end, duration);
}
Tweener<glm::vec3>& DOLocalMove(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}

Tweener<glm::quat>& DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
  // The angles become one quaternion here, so turns are not counted: 360 degrees is the same
  // orientation as 0 and cannot ask for a full spin.
  return DORotateQuaternion(transform, EulerDegrees(eulerDegrees), duration);
}
Tweener<glm::quat>& DOLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
  return DOLocalRotateQuaternion(transform, EulerDegrees(eulerDegrees), duration);
}
Tweener<glm::quat>& DORotateQuaternion(Transform& transform, glm::quat end, float duration) {
  return TransformTween(transform, &Transform::rotation, &Transform::SetRotation, end, duration);
}
Tweener<glm::quat>& DOLocalRotateQuaternion(Transform& transform, glm::quat end, float duration) {
  return TransformTween(transform, &Transform::localRotation, &Transform::SetLocalRotation, end, duration);
}

Tweener<glm::vec4>& DOColor(Object& target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                            glm::vec4 end, float duration) {
  return DOValue<glm::vec4>(target, std::move(get), std::move(set), end, duration);
}
Tweener<float>& DOFloat(Object& target, std::function<float()> get, std::function<void(float)> set, float end,
                        float duration) {
  return DOValue<float>(target, std::move(get), std::move(set), end, duration);
}

Tweener<float>& DOVirtualFloat(const Object& owner, float from, float to, float duration,
                               std::function<void(float)> onUpdate) {
  assert(onUpdate && "DOVirtualFloat needs an update function");
  // The constant getter makes `from` the start value whenever the tween begins. No target is set,
  // so DOKill does not find this tween; stop it through a handle.
  return Tweens().To<float>(owner, [from] { return from; }, std::move(onUpdate), to, duration);
}

Tween& DOVirtualDelayedCall(const Object& owner, float delay, std::function<void()> fn) {
  // The delay is the duration of a plain timer and fn is its OnComplete callback. Setting
  // OnComplete on the result therefore replaces fn, and Kill(true) runs it at once.
  return Tweens().DelayedCall(owner, delay, std::move(fn));
}

// The owner only bounds the lifetime; DOKill(owner) does not match the sequence itself unless
// SetTarget is called.
Sequence& DOSequence(const Object& owner) { return Tweens().CreateSequence(owner); }

int DOKill(Object& target, bool complete) { return Tweens().Kill(&target, complete); }
