// Tween shortcuts for transforms and for any object's values, on the running engine's tweens.
// A transform shortcut has the transform as its owner and kill target (DOKill(transform) stops
// it); a generic one (DOValue, DOColor, DOFloat) has the given object as both, so UI code can add
// its own shortcuts on top: DOFillAmount(image, ...) = DOFloat(image, get, set, end, duration).
// The ones without a target (DOTo, DOVirtualFloat, DOVirtualDelayedCall, DOSequence) take their
// owner first.
// Every shortcut starts from the value at the tween's start (after its delay).
#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"

// Local scale.
Tweener<glm::vec3>& DOScale(Transform& transform, glm::vec3 end, float duration);
Tweener<glm::vec3>& DOScale(Transform& transform, float end, float duration);
Tweener<float>& DOScaleX(Transform& transform, float end, float duration);
Tweener<float>& DOScaleY(Transform& transform, float end, float duration);
Tweener<float>& DOScaleZ(Transform& transform, float end, float duration);
// A springy shake of the local scale by `punch` that settles back where it started. vibrato:
// how many times it swings; elasticity (0..1): how far it swings back past the start.
Tween& DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// The punches' swing at progress 0..1: a sine of `vibrato` half-swings, the backward ones
// scaled by elasticity, fading out linearly, 0 at both ends.
float PunchSwing(float progress, int vibrato, float elasticity);
// The same springy shake of the local position.
Tween& DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);

// World position / local position.
Tweener<glm::vec3>& DOMove(Transform& transform, glm::vec3 end, float duration);
Tweener<glm::vec3>& DOLocalMove(Transform& transform, glm::vec3 end, float duration);

// Rotation to Euler angles in degrees (world / local), along the shortest arc.
Tweener<glm::quat>& DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
Tweener<glm::quat>& DOLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
Tweener<glm::quat>& DORotateQuaternion(Transform& transform, glm::quat end, float duration);
Tweener<glm::quat>& DOLocalRotateQuaternion(Transform& transform, glm::quat end, float duration);

// A value of `target` through a getter and a setter; target is the owner and kill target.
template <class T>
Tweener<T>& DOValue(Object& target, typename Tweener<T>::Getter get, typename Tweener<T>::Setter set, T end,
                    float duration) {
  return Tweens().To<T>(target, std::move(get), std::move(set), end, duration).SetTarget(&target);
}
Tweener<glm::vec4>& DOColor(Object& target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                            glm::vec4 end, float duration);
Tweener<float>& DOFloat(Object& target, std::function<float()> get, std::function<void(float)> set, float end,
                        float duration);

// A value with no target, belonging to owner: guard whatever else the setter touches with
// SetLink or SetTarget.
template <class T>
Tweener<T>& DOTo(const Object& owner, typename Tweener<T>::Getter get, typename Tweener<T>::Setter set, T end,
                 float duration) {
  return Tweens().To<T>(owner, std::move(get), std::move(set), end, duration);
}
// A float from `from` to `to`, handed to onUpdate at every step. No target.
Tweener<float>& DOVirtualFloat(const Object& owner, float from, float to, float duration,
                               std::function<void(float)> onUpdate);
// Calls fn after `delay` seconds of game time (SetUpdate(true) for unscaled time). No target.
Tween& DOVirtualDelayedCall(const Object& owner, float delay, std::function<void()> fn);
Sequence& DOSequence(const Object& owner);

// Kills the tweens whose target is `target`; returns how many.
int DOKill(Object& target, bool complete = false);
