// GameObject: a named node of the scene with a Transform and a list of components.
// Objects are created and owned by a Scene (Scene::CreateObject, Engine::Instantiate, the
// content loader). A template's objects belong to no scene: they never run callbacks and are
// never found by queries; Instantiate copies them into the scene.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class Scene;

// `component` as a T, or null. A final class is known by its exact type, without the walk
// through the class tree a dynamic_cast makes: the per-frame lookups of the UI's and the
// renderer's own final components stay cheap.
template <class T>
T* ComponentAs(Component* component) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  else
    return dynamic_cast<T*>(component);
}

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  Engine& engine() const;
  bool isTemplate() const { return isTemplate_; }
  // Place in its scene's creation order (the order of Scene::objects()).
  uint64_t creationOrder() const { return creationOrder_; }

  // Active state: activeSelf is the object's own flag; activeInHierarchy also needs every
  // ancestor active. Components run only while their object is active in the hierarchy.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T>
  T& AddComponent();

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed())
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed())
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first, children in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  void Fields(FieldVisitor& f) override;

 private:
  friend class Scene;
  friend class Engine;
  friend class Transform;
  GameObject(Scene& scene, std::string name, bool isTemplate);

  Component& Attach(std::unique_ptr<Component> component, uint8_t callbacks, int executionOrder);
  void HierarchyChanged();
  void RefreshActive(bool parentActive);
  int RootIndex() const;
  void SetRootIndex(int index);

  Scene* scene_;
  uint64_t creationOrder_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool dontDestroyOnLoad_ = false;
  bool destroyed_ = false;
};

template <class T>
T& GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  static_assert(!std::is_same_v<T, Transform>, "every GameObject has its Transform already");
  return static_cast<T&>(Attach(std::make_unique<T>(), CallbackMaskOf<T>(), ExecutionOrderOf<T>()));
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_->children())
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  out = GetComponents<T>();
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
