// Component: a piece of behaviour or data attached to a GameObject.
// The engine calls the lifecycle callbacks below (see Engine.h for the frame order). A class is
// put on the per-frame lists only for the callbacks it overrides, decided at compile time, so a
// component without an Update costs nothing per frame. A class may run before or after others in
// each phase by declaring `static constexpr int kExecutionOrder = N;` (default 0; lower first).
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

class GameObject;
class Transform;
class Collider;
class Engine;
class Routine;

class Component : public Object {
 public:
  ~Component() override = default;

  // Lifecycle. Awake once when the object is first active; OnEnable/OnDisable each time it
  // becomes active-and-enabled or stops being so; Start once before the first Update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Contacts from the physics step, raised on every component of both objects.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  virtual void OnCollisionExit(Collider& /*other*/) {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  int executionOrder() const { return executionOrder_; }
  // Place in the engine's creation order of components (on one object, their order there).
  uint64_t creationOrder() const { return sequence_; }

  template <class T>
  T* GetComponent() const;

  // Runs a timed routine owned by this component: it runs at once up to its first wait and is
  // stopped when the component is destroyed or its object deactivated.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();

  // Which per-frame callbacks a class overrides (bits of CallbackMaskOf).
  enum Callback : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

  // Where a component is in its life. One state, moved only by the engine through Become,
  // which checks every transition (Component.cpp has the table).
  enum class Lifecycle : uint8_t {
    Created,    // attached; Awake has not run
    Awake,      // Awake ran; not enabled (no OnEnable yet, or OnDisable before Start)
    Enabled,    // OnEnable ran; Start has not
    Running,    // started and enabled: the per-frame callbacks run
    Asleep,     // started, then disabled or deactivated
    Destroyed,  // OnDestroy ran (if Awake had); nothing runs any more
  };
  Lifecycle lifecycle() const { return lifecycle_; }
  bool destroyed() const { return lifecycle_ == Lifecycle::Destroyed; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;

  bool awoken() const { return lifecycle_ != Lifecycle::Created && lifecycle_ != Lifecycle::Destroyed; }
  bool started() const { return lifecycle_ == Lifecycle::Running || lifecycle_ == Lifecycle::Asleep; }
  // OnEnable ran and OnDisable has not yet.
  bool enableCalled() const { return lifecycle_ == Lifecycle::Enabled || lifecycle_ == Lifecycle::Running; }
  void Become(Lifecycle next);

  GameObject* gameObject_ = nullptr;
  uint64_t sequence_ = 0;  // creation order, the tie-break after the execution order
  int executionOrder_ = 0;
  uint8_t callbacks_ = 0;
  bool enabled_ = true;  // the component's own switch, apart from its lifecycle
  Lifecycle lifecycle_ = Lifecycle::Created;
};

template <class T>
constexpr uint8_t CallbackMaskOf() {
  static_assert(std::is_base_of_v<Component, T>);
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    mask |= Component::kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    mask |= Component::kFixedUpdate;
  return mask;
}

template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return T::kExecutionOrder;
  } else {
    return 0;
  }
}
