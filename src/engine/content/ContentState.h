// What Content keeps between loads: the caches, the template store, and notes about loaded
// objects (their ids and template origins) that the writer needs. Internal to src/engine/content.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"

// Notes about objects that may be destroyed (scene objects): a note reads only while its object
// lives, so an address reused by a new object never inherits an old note.
template <class V>
class ObjectNotes {
 public:
  void Set(const Object& object, V value) { notes_[&object] = Note{object.life(), std::move(value)}; }
  const V* Find(const Object& object) const {
    auto it = notes_.find(&object);
    if (it == notes_.end()) return nullptr;
    auto life = it->second.life.lock();
    return life && life == object.life() && object.alive() ? &it->second.value : nullptr;
  }
  // Forgets the notes of destroyed objects.
  void Prune() {
    std::erase_if(notes_, [](const auto& entry) {
      auto life = entry.second.life.lock();
      return !life || !life->object;
    });
  }

 private:
  struct Note {
    std::weak_ptr<ObjectLife> life;
    V value;
  };
  std::unordered_map<const Object*, Note> notes_;
};

struct ContentState {
  explicit ContentState(Engine& engine) : templateStore(engine, true), defaults(engine, true) {}

  struct TemplateEntry {
    GameObject* root = nullptr;  // set as soon as the root exists, so references may cycle
    bool complete = false;       // built and filled: ready to be copied
    std::map<std::string, GameObject*> ids;
    std::set<std::string> includes;  // templates it copies
  };

  std::filesystem::path root;
  Scene templateStore;
  std::map<std::string, TemplateEntry> templates;
  std::map<std::string, std::unique_ptr<Object>> assets;
  // Assets whose file failed halfway: kept alive, as other assets may already point at them.
  std::vector<std::unique_ptr<Object>> failedAssets;
  std::unordered_map<const Object*, std::string> paths;  // asset or template root -> its file

  ObjectNotes<std::string> ids;         // object -> the "id" it had in its file
  ObjectNotes<std::string> instanceOf;  // instance root -> the template it was copied from

  // Default instances of component classes, for the writer to leave out default values.
  Scene defaults;
  GameObject* defaultsHolder = nullptr;
  std::unordered_map<std::type_index, Component*> defaultComponents;
  std::unordered_map<std::type_index, std::unique_ptr<Object>> defaultAssets;
};
