/*
 * Builds scene objects and keeps the scene's root list and the active state of each hierarchy in
 * step. SetActive leads to HierarchyChanged, which first corrects the root list and then refreshes
 * activity from this object downwards. Templates refresh themselves directly, while other objects
 * go through the engine.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Reflection.h"

GameObject::GameObject(Scene& scene, std::string objectName, bool isTemplate)
    : name(std::move(objectName)), scene_(&scene), isTemplate_(isTemplate) {
  // The Transform bypasses Attach, so it is first in components_ and is not announced to the
  // engine here.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

Engine& GameObject::engine() const { return scene_->engine(); }

Component& GameObject::Attach(std::unique_ptr<Component> component, uint8_t callbacks, int executionOrder) {
  assert(!destroyed_ && "cannot add a component to a destroyed object");
  Component& c = *component;
  c.gameObject_ = this;
  c.callbacks_ = callbacks;
  c.executionOrder_ = executionOrder;
  components_.push_back(std::move(component));
  // Comes last, so the engine sees a component with its owner, callbacks and order already set.
  if (!isTemplate_) engine().ComponentAttached(c);
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  HierarchyChanged();
}

void GameObject::RefreshActive(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_ && !destroyed_;
  for (Transform* child : transform_->children()) child->gameObject().RefreshActive(activeInHierarchy_);
}

void GameObject::HierarchyChanged() {
  Transform* parent = transform_->parent();
  if (!parent) {
    if (std::find(scene_->roots_.begin(), scene_->roots_.end(), this) == scene_->roots_.end())
      scene_->roots_.push_back(this);
  } else {
    std::erase(scene_->roots_, this);
  }
  bool parentActive = !parent || parent->gameObject().activeInHierarchy();
  if (isTemplate_) RefreshActive(parentActive);
  else engine().RefreshActivation(*this, parentActive);
}

int GameObject::RootIndex() const {
  const auto& r = scene_->roots_;
  // Equals the root count when this object is not a root.
  return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootIndex(int index) {
  auto& r = scene_->roots_;
  std::erase(r, this);
  // Clamped after the removal: with roots A, B, C, moving A to 5 puts it at 2.
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, this);
}

void GameObject::Fields(FieldVisitor& f) {
  // The active flag is not a field: it changes only through SetActive, which runs callbacks.
  f("name", name);
  f("tag", tag);
}
