// FileBuilder: turns one content file into objects. Pass 1 creates every object, component and
// template copy; pass 2 fills the fields, so references may point anywhere in the file.
// Internal to src/engine/content (Content drives it).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentState.h"
#include "engine/content/JsonValue.h"

class FileBuilder final : public JsonReferences {
 public:
  // `target` receives the objects (the engine's scene or the template store); null for an asset.
  FileBuilder(Content& content, ContentState& state, std::string file, Scene* target);

  // {"objects": [...]}: the file's roots, in order.
  void BuildScene(const nlohmann::json& document);
  // One object; `rootCreated` runs as soon as the root exists (before anything it refers to).
  GameObject& BuildTemplate(const nlohmann::json& document, const std::function<void(GameObject&)>& rootCreated);
  // {"type": ..., fields}: the fields of an asset created from its "type".
  void FillAsset(Object& asset, const std::string& typeName, const nlohmann::json& document);

  // Ids are also entered here as they are read (a template's entry, so that files referring to
  // the template while it is being built find them).
  void PublishIdsTo(std::map<std::string, GameObject*>* ids) { publishedIds_ = ids; }

  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::set<std::string>& includes() const { return includes_; }

  Object* Read(const nlohmann::json& value, const TypeInfo& field, const std::string& jsonPath) override;

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* json;
    std::string jsonPath;
    bool isOverride;
  };
  struct IdEntry {
    GameObject* object;
    std::string jsonPath;
  };

  GameObject& BuildObject(const nlohmann::json& j, const std::string& path, Transform* parent);
  GameObject& BuildInstance(const nlohmann::json& j, const std::string& path, Transform* parent);
  Component& AddComponent(GameObject& g, const nlohmann::json& j, const std::string& path);
  void ApplyOverride(GameObject& instance, const nlohmann::json& j, const std::string& path);
  void ApplySettings(const nlohmann::json& j, GameObject& g, const std::string& path);
  void NoteRoot(GameObject& g);
  void FillPending();
  // Fails on the first required reference left unset in `g` or below it.
  void CheckRequired(GameObject& g, const std::string& enclosingPath) const;

  GameObject* FindInFile(const std::string& idOrPath, const std::string& path);
  GameObject* FindInTemplate(const std::string& templatePath, GameObject& root, const std::string& idOrPath,
                             const std::string& path);
  Object* Pick(GameObject& g, const nlohmann::json* componentName, const TypeInfo& field, const std::string& path);
  std::string ReferencedFile(const nlohmann::json& value, const char* key, const std::string& path);

  [[noreturn]] void Fail(const std::string& path, const std::string& message) const;
  void CheckKeys(const nlohmann::json& j, const std::string& path, std::initializer_list<std::string_view> known,
                 const std::string& what) const;

  Content& content_;
  ContentState& state_;
  std::string file_;
  Scene* target_;
  std::function<void(GameObject&)> rootCreated_;
  std::vector<GameObject*> roots_;
  std::map<std::string, IdEntry> ids_;
  std::map<const GameObject*, std::string> objectPaths_;  // the JSON pointer of each object the file spells out
  std::map<std::string, GameObject*>* publishedIds_ = nullptr;
  std::set<std::string> includes_;
  std::vector<PendingFields> pending_;
};

// Walks "/"-separated names from `candidates` (the first name) down through children; null when a
// name is missing. Two objects with one name on the way are an error suggesting an id.
GameObject* WalkNames(const std::vector<GameObject*>& candidates, const std::string& namePath,
                      const std::function<void(const std::string& message)>& ambiguous);

// A component class by the name content files use ("Transform" included), and back.
std::optional<std::type_index> ComponentTypeByName(const std::string& name);
std::string ComponentTypeName(const Component& component);  // empty if the class is not registered
