#include "engine/Component.h"

#include "engine/GameObject.h"

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}
