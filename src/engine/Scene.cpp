/*
 * Creates, copies, finds and removes game objects. objects_ owns them in creation order, while
 * roots_ holds plain pointers to some of them, so both lists must change together. Destroyed
 * objects stay in objects_ with their flag set until Sweep hands them to its caller, which is why
 * copying and searching skip them.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"

Scene::Scene(Engine& engine, bool isTemplateStore) : engine_(&engine), isTemplateStore_(isTemplateStore) {}

Scene::~Scene() {
  // Children first is not needed: nothing runs callbacks here, the objects just go.
  roots_.clear();
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  // The object lives on the heap, so references to it survive when objects_ grows.
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), isTemplateStore_)));
  GameObject& g = *objects_.back();
  g.creationOrder_ = nextObjectOrder_++;
  // Each object is entered as a root first; a parent is attached only after that.
  roots_.push_back(&g);
  g.activeInHierarchy_ = true;
  if (parent) g.transform().SetParent(parent, false);
  return g;
}

// Works in two passes: copyTree builds all objects and components and notes each original with its
// copy, then the fields are copied. A field may refer to an object further down the tree, whose
// copy would not exist yet in a single pass.
GameObject& Scene::CopyHierarchy(const GameObject& original, Transform* parent) {
  assert(!original.destroyed_ && "cannot copy a destroyed object");
  std::unordered_map<Object*, Object*> copies;
  std::vector<std::pair<Component*, Component*>> pairs;  // (source, copy)

  auto copyTree = [&](auto& self, const GameObject& src, Transform* under) -> GameObject& {
    GameObject& g = CreateObject(src.name, under);
    g.tag = src.tag;
    g.SetActive(src.activeSelf_);
    Transform& t = g.transform();
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalRotation(src.transform().localRotation());
    t.SetLocalScale(src.transform().localScale());
    copies[const_cast<GameObject*>(&src)] = &g;
    copies[&src.transform()] = &t;
    for (const auto& c : src.components_) {
      // The transform is skipped because the new object already has one, and its placement was
      // copied above.
      if (c->destroyed() || c.get() == src.transform_) continue;
      const RegisteredType* type = TypeRegistry::Instance().Find(std::type_index(typeid(*c)));
      assert(type && type->isComponent && "copies are made of registered component classes only");
      Component& copy = type->addTo(g);
      if (!c->enabled()) copy.SetEnabled(false);
      copies[c.get()] = &copy;
      pairs.emplace_back(c.get(), &copy);
    }
    for (Transform* child : src.transform().children())
      if (!child->gameObject().destroyed_) self(self, child->gameObject(), &t);
    return g;
  };
  GameObject& root = copyTree(copyTree, original, parent);

  // References leading outside the copied hierarchy, and null, are not in the map and stay as they
  // are.
  auto remap = [&](Object* o) -> Object* {
    auto it = copies.find(o);
    return it == copies.end() ? o : it->second;
  };
  for (auto& [src, copy] : pairs) CopyFields(*copy, *src, remap);
  return root;
}

GameObject* Scene::FindImpl(std::string_view path, bool includeInactive) const {
  auto usable = [&](const GameObject& g) {
    return !g.destroyed_ && (includeInactive || g.activeInHierarchy());
  };
  // A name without a slash matches an object at any depth, the earliest created first. With
  // "Canvas/HUD/Knob", a root must be named "Canvas" and "HUD/Knob" is looked up below it; if that
  // fails, the search goes on to the next root of the same name.
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& g : objects_)
      if (usable(*g) && g->name == path) return g.get();
    return nullptr;
  }
  std::string_view first = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (!usable(*root) || root->name != first) continue;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    if (t && usable(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const { return FindImpl(nameOrPath, false); }
GameObject* Scene::FindIncludingInactive(std::string_view nameOrPath) const {
  return FindImpl(nameOrPath, true);
}

std::vector<std::unique_ptr<GameObject>> Scene::Sweep() {
  std::vector<std::unique_ptr<GameObject>> swept;
  // Roots are dropped here so that no pointer in roots_ is left dangling once the caller frees the
  // swept objects.
  std::erase_if(roots_, [](GameObject* g) { return g->destroyed_; });
  // A stable partition keeps the survivors in creation order, which searches rely on: from A, B, C
  // with B destroyed, A, C remain and B is returned.
  auto keep = std::stable_partition(objects_.begin(), objects_.end(), [](const auto& g) { return !g->destroyed_; });
  std::move(keep, objects_.end(), std::back_inserter(swept));
  objects_.erase(keep, objects_.end());
  return swept;
}
