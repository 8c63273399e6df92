// The names of component and asset classes, for the content loader ("type": "Camera"), the
// deep copy of Instantiate (a new component of the same class) and the debug dump.
// Each library registers its classes in one explicit list (RegisterEngineTypes, and the
// game's own), so a missing registration is a clear load error rather than a linker accident.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

struct RegisteredType {
  std::string name;
  std::type_index type;
  bool isComponent = false;
  std::function<Component&(GameObject&)> addTo;   // components
  std::function<std::unique_ptr<Object>()> create;  // assets
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  void AddComponentType(std::string name) {
    Add({std::move(name), std::type_index(typeid(T)), true,
         [](GameObject& g) -> Component& { return g.AddComponent<T>(); }, nullptr});
  }
  template <class T>
  void AddAssetType(std::string name) {
    Add({std::move(name), std::type_index(typeid(T)), false, nullptr,
         []() -> std::unique_ptr<Object> { return std::make_unique<T>(); }});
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
