// Scene: owns game objects and answers queries over them in creation order (the engine's
// enumeration order). The engine's live scene runs callbacks; a template store is a Scene
// whose objects never run and are only copied (see Engine::Instantiate).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

class Engine;

class Scene {
 public:
  Scene(Engine& engine, bool isTemplateStore);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  bool isTemplateStore() const { return isTemplateStore_; }

  // A new active object (below parent, as its last child, if given).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // A deep copy of `original` (from this or another scene) made in this scene, below parent:
  // names, tags, active flags, placements and every registered component with its reflected
  // fields; references into the copied hierarchy point at the copies. Callbacks are the
  // caller's business (Engine::Instantiate wakes the copy).
  GameObject& CopyHierarchy(const GameObject& original, Transform* parent);

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& g : objects_) {
      if (g->destroyed_ || (!includeInactive && !g->activeInHierarchy())) continue;
      for (const auto& c : g->components_)
        if (!c->destroyed() && (includeInactive || c->enabled()))
          if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& g : objects_) {
      if (g->destroyed_ || (!includeInactive && !g->activeInHierarchy())) continue;
      for (const auto& c : g->components_)
        if (!c->destroyed() && (includeInactive || c->enabled()))
          if (auto* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
  }

  // An active object by name, or by "/"-separated path from a root ("Canvas/HUD/Knob").
  GameObject* Find(std::string_view nameOrPath) const;
  // The same, inactive objects included.
  GameObject* FindIncludingInactive(std::string_view nameOrPath) const;

  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* FindImpl(std::string_view nameOrPath, bool includeInactive) const;
  // Takes every destroyed object out of the scene, for the engine to free after the frame.
  std::vector<std::unique_ptr<GameObject>> Sweep();

  Engine* engine_;
  bool isTemplateStore_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  uint64_t nextObjectOrder_ = 0;
};
