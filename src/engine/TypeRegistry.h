// The names of component and asset classes, for the content loader ("type": "Camera"), the
// deep copy of Instantiate (a new component of the same class) and the debug dump.
// Each library registers its classes in one explicit list (RegisterEngineTypes, and the
// game's own), so a missing registration is a clear load error rather than a linker accident.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

class Content;
class Engine;

// What a component's own content check found wrong: the field (a JSON pointer below the
// component, such as "/parts/2/mesh") and what was wrong with it.
struct ContentIssue {
  std::string field;
  std::string message;
};

struct RegisteredType {
  std::string name;
  std::type_index type;
  bool isComponent = false;
  std::function<Component&(GameObject&)> addTo;   // components
  std::function<std::unique_ptr<Object>()> create;  // assets
  // Components whose fields name things outside their file (a model file's node): checked by
  // the content loader (`loading`, whose folder the names are in) once the fields are read, so
  // that a wrong name is a load error.
  std::function<std::optional<ContentIssue>(Component&, Engine&, const Content& loading)> check;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  void AddComponentType(std::string name,
                        std::function<std::optional<ContentIssue>(Component&, Engine&, const Content&)> check = nullptr) {
    Add({std::move(name), std::type_index(typeid(T)), true,
         [](GameObject& g) -> Component& { return g.AddComponent<T>(); }, nullptr, std::move(check)});
  }
  template <class T>
  void AddAssetType(std::string name) {
    Add({std::move(name), std::type_index(typeid(T)), false, nullptr,
         []() -> std::unique_ptr<Object> { return std::make_unique<T>(); }, nullptr});
  }

  // Every registered class, in the order of registration.
  std::vector<const RegisteredType*> All() const;
  const RegisteredType* Find(std::string_view name) const;
  const RegisteredType* Find(std::type_index type) const;
  // The registered name of an object's class, or its C++ name if it is not registered.
  std::string NameOf(const Object& object) const;

 private:
  void Add(RegisteredType type);
  std::vector<std::unique_ptr<RegisteredType>> types_;
  std::unordered_map<std::string, RegisteredType*> byName_;
  std::unordered_map<std::type_index, RegisteredType*> byType_;
};

// Registers the engine's own component and asset classes (idempotent).
void RegisterEngineTypes();
