// EnabledComponents<T>: the components of one class that are active and enabled now, in the
// scene's order (their objects' creation, then their order on the object), as
// Scene::FindObjectsOfType<T> would list them. The class keeps it itself: it adds a component
// in its OnEnable and takes it out in its OnDisable (which the engine also runs before a
// destroy), so a per-frame walk over the scene's cameras, models or lights reads a short list
// instead of testing every component of every object. Such a class is final: no subclass can
// override the two callbacks and drop out of the list.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/Engine.h"

template <class T>
class EnabledComponents : public EngineSystem {
 public:
  const std::vector<T*>& items() const { return items_; }

  void Add(T& component) {
    // Components are mostly enabled in creation order: the place is nearly always the end.
    auto at = std::upper_bound(items_.begin(), items_.end(), &component, &Before);
    if (at != items_.begin() && *(at - 1) == &component) return;
    items_.insert(at, &component);
  }
  void Remove(T& component) { std::erase(items_, &component); }

  // For a class's OnEnable and OnDisable.
  static void Enabled(T& component) { component.engine().template System<EnabledComponents>().Add(component); }
  static void Disabled(T& component) {
    if (auto* set = component.engine().template FindSystem<EnabledComponents>()) set->Remove(component);
  }

 private:
  static bool Before(const T* a, const T* b) {
    const uint64_t objectA = a->gameObject().creationOrder(), objectB = b->gameObject().creationOrder();
    return objectA != objectB ? objectA < objectB : a->creationOrder() < b->creationOrder();
  }

  std::vector<T*> items_;
};
