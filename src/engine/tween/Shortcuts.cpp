// The shortcuts: each is a Tweener over one transform property, or over caller-given accessors.
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"

namespace {
// Builds tweens over transform properties and caller-given accessors and hands them to a
// TweenManager. Property tweens go through TransformTween or ScaleAxis, which wrap a getter and a
// setter, while punches use PunchTween, which writes the property itself. Transform shortcuts find
// the manager through the transform's own engine, the others through Tweens(). The tweens hold
// plain Transform pointers that do not keep the transform alive, which is why it is also passed as
// owner and target.
TweenManager& TweensOf(Transform& transform) { return transform.engine().System<TweenManager>(); }

// Get and Set are pointers to Transform members, called through ->*, so one template serves
// position, rotation and scale. T is deduced from the end value.
template <class T, class Get, class Set>
Tweener<T>& TransformTween(Transform& transform, Get get, Set set, T end, float duration) {
  // The lambdas outlive this call, and capturing the reference by value would copy the Transform
  // itself, so they capture a pointer.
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
                   // The whole scale is read again at each step and one component replaced, so
                   // DOScaleX and DOScaleY can run together without undoing each other.
                   glm::vec3 s = t->localScale();
                   s[axis] = value;
                   t->SetLocalScale(s);
                 },
                 end, duration)
      .SetTarget(&transform);
}

// A springy swing of the local scale or position that settles back where it started.
class PunchTween final : public TweenChain<PunchTween> {
 public:
  enum class Property { Scale, Position };

  PunchTween(TweenKey key, Transform& transform, Property property, glm::vec3 punch, float duration, int vibrato,
             float elasticity)
      : TweenChain<PunchTween>(key, duration),
        transform_(&transform),
        property_(property),
        punch_(punch),
        vibrato_(std::max(vibrato, 1)),
        elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    SetTarget(&transform);
  }

 protected:
  // The rest value is read when the tween begins, not when it is made, so a punch placed after a
  // move in a sequence swings about the place where the move ended.
  void Begin() override {
    start_ = property_ == Property::Scale ? transform_->localScale() : transform_->localPosition();
  }
  void Play(double time, bool done) override {
    // The last step forces progress 1, where the swing is 0, so the property lands on start_
    // again.
    const glm::vec3 offset = punch_ * Swing(done ? 1.0f : LoopProgress(time, done));
    // Written as start plus offset, not added to the current value: two punches of one property at
    // the same time do not add up, the later write wins.
    if (property_ == Property::Scale) transform_->SetLocalScale(start_ + offset);
    else transform_->SetLocalPosition(start_ + offset);
  }

 private:
  float Swing(float p) const { return PunchSwing(p, vibrato_, elasticity_); }

  Transform* transform_;
  Property property_;
  glm::vec3 punch_;
  glm::vec3 start_{1.0f};
  int vibrato_;
  float elasticity_;
};

Tween& Punch(Transform& transform, PunchTween::Property property, glm::vec3 punch, float duration, int vibrato,
             float elasticity) {
  // The transform is given twice: first as the tween's owner, then as the constructor argument
  // that PunchTween moves.
  return TweensOf(transform).Create<PunchTween>(transform, transform, property, punch, duration, vibrato, elasticity);
}
}  // namespace

// With vibrato 10 and elasticity 0.5, progress 0.05 is the top of the first half-swing: sine 1,
// faded to 0.95. Progress 0.15 is the bottom of the second: sine -1, halved to -0.5 and faded to
// -0.425.
float PunchSwing(float progress, int vibrato, float elasticity) {
  // Progress can leave 0..1 under an ease that overshoots; past 1 the fade factor would turn
  // negative and flip the swing.
  if (progress <= 0.0f || progress >= 1.0f) return 0.0f;
  // Limited here as well as in PunchTween, because the model punches pass their vibrato straight
  // in. A vibrato of 0 would otherwise give no swing at all.
  float s = std::sin(progress * std::numbers::pi_v<float> * static_cast<float>(std::max(vibrato, 1)));
  // Only the backward half-swings shrink; at elasticity 0 the value never goes below the start.
  if (s < 0.0f) s *= std::clamp(elasticity, 0.0f, 1.0f);
  return (1.0f - progress) * s;
}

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

// The punch is added to the scale, not multiplied as in DOPunchPartsScale: 0.2 on a scale of 2
// peaks just under 2.2, not 2.4.
Tween& DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(transform, PunchTween::Property::Scale, punch, duration, vibrato, elasticity);
}
Tween& DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch(transform, PunchTween::Property::Position, punch, duration, vibrato, elasticity);
}

Tweener<glm::vec3>& DOMove(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(transform, &Transform::position, &Transform::SetPosition, end, duration);
}
Tweener<glm::vec3>& DOLocalMove(Transform& transform, glm::vec3 end, float duration) {
  return TransformTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}

// The angles become a quaternion before the tween exists, so whole turns are lost: 370 degrees
// about one axis ends in the same orientation as 10.
Tweener<glm::quat>& DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration) {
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

// The getter returns the fixed `from`, so a delay does not change the start value. DOKill cannot
// find this tween by target until the caller adds one with SetTarget, as OverParts does.
Tweener<float>& DOVirtualFloat(const Object& owner, float from, float to, float duration,
                               std::function<void(float)> onUpdate) {
  // Checked here so that a missing function shows up at the call that made the mistake, not at a
  // later step.
  assert(onUpdate && "DOVirtualFloat needs an update function");
  return Tweens().To<float>(owner, [from] { return from; }, std::move(onUpdate), to, duration);
}

Tween& DOVirtualDelayedCall(const Object& owner, float delay, std::function<void()> fn) {
  return Tweens().DelayedCall(owner, delay, std::move(fn));
}

Sequence& DOSequence(const Object& owner) { return Tweens().CreateSequence(owner); }

int DOKill(Object& target, bool complete) { return Tweens().Kill(&target, complete); }
