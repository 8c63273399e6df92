/*
 * Keeps one process-wide table of registered classes, stored in registration order and indexed
 * both by name and by C++ type. Add fills both indexes from the same entry, so either kind of
 * lookup reaches the same record. An unknown class gives null, and NameOf then falls back on the
 * C++ name.
 */
#include "engine/TypeRegistry.h"

#include <cassert>

#include "engine/Reflection.h"

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(RegisteredType type) {
  auto known = byType_.find(type.type);
  if (known != byType_.end()) {
    assert(known->second->name == type.name && "a class is registered under two names");
    return;  // registering twice is harmless
  }
  assert(!byName_.count(type.name) && "two classes are registered under one name");
  types_.push_back(std::make_unique<RegisteredType>(std::move(type)));
  // The indexes hold plain pointers, which stay valid as types_ grows because each entry has its
  // own allocation.
  RegisteredType* t = types_.back().get();
  byName_.emplace(t->name, t);
  byType_.emplace(t->type, t);
}

std::vector<const RegisteredType*> TypeRegistry::All() const {
  std::vector<const RegisteredType*> all;
  for (const auto& t : types_) all.push_back(t.get());
  return all;
}

const RegisteredType* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const RegisteredType* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(const Object& object) const {
  if (const RegisteredType* t = Find(std::type_index(typeid(object)))) return t->name;
  return ReadableTypeName(typeid(object));
}
