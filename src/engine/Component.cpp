// Component: the lifecycle's transitions; the callbacks themselves are called by the engine.
#include "engine/Component.h"

#include <cassert>

#include "engine/GameObject.h"

namespace {
using Lifecycle = Component::Lifecycle;

// The transitions the engine may make. Destroyed is reached only once the component is no
// longer enabled (the engine calls OnDisable first), or from Created for a component that
// never woke (a template's, or one on an inactive object).
bool Allowed(Lifecycle from, Lifecycle to) {
  switch (from) {
    case Lifecycle::Created: return to == Lifecycle::Awake || to == Lifecycle::Destroyed;
    case Lifecycle::Awake: return to == Lifecycle::Enabled || to == Lifecycle::Destroyed;
    case Lifecycle::Enabled: return to == Lifecycle::Running || to == Lifecycle::Awake;
    case Lifecycle::Running: return to == Lifecycle::Asleep;
    case Lifecycle::Asleep: return to == Lifecycle::Running || to == Lifecycle::Destroyed;
    case Lifecycle::Destroyed: return false;
  }
  return false;
}
}  // namespace

void Component::Become(Lifecycle next) {
  assert(Allowed(lifecycle_, next) && "a component's lifecycle moved out of order");
  lifecycle_ = next;
}

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed() && gameObject_->activeInHierarchy();
}
