// Field reflection. Every reflected class lists its fields once:
//
//   void Fields(FieldVisitor& f) override {
//     Component::Fields(f);
//     f("speed", speed);
//     f("target", target);
//     f.Required("camera", camera, "the rig cannot place its camera");
//   }
//
// A visitor sees each field as (name, address, TypeInfo). The same list serves the content
// loader, the deep copy of Instantiate, the injection of shared objects by field type and the
// debug dump. Plain records (not Objects) provide a non-virtual `void Fields(FieldVisitor&)`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/EnumNames.h"
#include "engine/Object.h"

enum class FieldKind {
  Bool,
  Int,     // any integer type, read and written as int64
  Float,   // float or double, read and written as double
  String,
  Vec2,
  Vec3,
  Vec4,    // also colours
  Quat,    // written as Euler angles in degrees
  Enum,    // written as the value's name
  Object,  // T* or Ref<T> to an Object: an asset, a record, a scene object or a component
  List,    // std::vector<T>
  Map,     // std::map<K, V> with an enum, string or integer key
  Struct,  // a plain record with a Fields member
  Shared,  // std::shared_ptr<Record>: a record shared by several holders
};

class FieldVisitor;

// What the reflection knows about one C++ type. One static instance per type (TypeOf<T>()).
struct TypeInfo {
  FieldKind kind;
  std::string name;  // for messages: "float", "list of int", "reference to Camera"

  // Int, Float, Bool, String, Vec*, Quat, Enum: plain value access.
  int64_t (*getInt)(const void*) = nullptr;
  void (*setInt)(void*, int64_t) = nullptr;
  double (*getFloat)(const void*) = nullptr;
  void (*setFloat)(void*, double) = nullptr;

  // Enum: the value names.
  std::span<const EnumEntry> enumEntries;

  // Object: the referenced object, and whether a given object fits the declared type.
  const std::type_info* objectType = nullptr;  // the declared pointee type
  bool isRef = false;                          // Ref<T> (scene objects) rather than T*
  Object* (*getObject)(const void*) = nullptr;
  bool (*accepts)(Object*) = nullptr;
  void (*setObject)(void*, Object*) = nullptr;  // the object must be accepted (or null)

  // List and Map: element (and key) types.
  const TypeInfo* element = nullptr;
  const TypeInfo* key = nullptr;
  size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, size_t) = nullptr;        // List
  void* (*at)(void*, size_t) = nullptr;           // List
  void (*clear)(void*) = nullptr;                 // Map
  void* (*insert)(void*, const void* key) = nullptr;  // Map: the value slot for a key
  void (*forEach)(const void*, const std::function<void(const void* key, const void* value)>&) =
      nullptr;                                     // Map
  void* (*newKey)() = nullptr;                     // Map: a default key, freed by deleteKey
  void (*deleteKey)(void*) = nullptr;

  // Struct and Shared: the record's fields. Shared: the record, creating and clearing it.
  void (*fields)(void* record, FieldVisitor&) = nullptr;
  void* (*getShared)(const void*) = nullptr;  // the record or null
  void (*makeShared)(void*) = nullptr;        // a new default record
  void (*resetShared)(void*) = nullptr;

  // Every kind except Object, List, Map and Shared: copy a value of this type.
  void (*assign)(void* dst, const void* src) = nullptr;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, void* value, const TypeInfo& type) = 0;

  template <class T>
  void operator()(std::string_view name, T& value);
  // A reference the object cannot work without, visited like any field. The content loader
  // rejects an object that leaves it unset, and ExpectSet reports it where it is used, both with
  // `consequence`: what goes wrong without it, in a few words (text that lives as long as the
  // program).
  template <class T>
  void Required(std::string_view name, T& value, std::string_view consequence);

 protected:
  // Told right after Visit that the field just visited is required; most visitors ignore it.
  virtual void VisitRequired(std::string_view /*name*/, void* /*value*/, std::string_view /*consequence*/) {}
};

// Readable name of a C++ type, without namespaces of the standard library.
std::string ReadableTypeName(const std::type_info& type);

namespace reflection_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
  using Key = K;
  using Value = V;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct Pointee {
  using Type = typename IsRef<T>::Target;
};
template <class T>
struct Pointee<T*> {
  using Type = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
  using Record = T;
};
template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <class T>
bool Accepts(Object* o) {
  if (!o) return true;
  if constexpr (std::is_base_of_v<Object, T> && std::is_final_v<T>) {
    return typeid(*o) == typeid(T);
  } else {
    return dynamic_cast<T*>(o) != nullptr;
  }
}
}  // namespace reflection_detail

template <class T>
const TypeInfo& TypeOf();

namespace reflection_detail {
template <class T>
TypeInfo MakeTypeInfo() {
  TypeInfo t{};
  void (*assign)(void*, const void*) = nullptr;
  if constexpr (std::is_copy_assignable_v<T>)
    assign = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
  if constexpr (std::is_same_v<T, bool>) {
    t.kind = FieldKind::Bool;
    t.name = "boolean";
    t.getInt = [](const void* p) -> int64_t { return *static_cast<const bool*>(p); };
    t.setInt = [](void* p, int64_t v) { *static_cast<bool*>(p) = v != 0; };
    t.assign = assign;
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(NamedEnum<T>, "reflected enumerations need ENUM_NAMES");
    t.kind = FieldKind::Enum;
    t.name = "one of the names of " + ReadableTypeName(typeid(T));
    t.enumEntries = EnumEntries<T>();
    t.getInt = [](const void* p) -> int64_t { return static_cast<int64_t>(*static_cast<const T*>(p)); };
    t.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    t.assign = assign;
  } else if constexpr (std::is_integral_v<T>) {
    t.kind = FieldKind::Int;
    t.name = "integer";
    t.getInt = [](const void* p) -> int64_t { return static_cast<int64_t>(*static_cast<const T*>(p)); };
    t.setInt = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
    t.assign = assign;
  } else if constexpr (std::is_floating_point_v<T>) {
    t.kind = FieldKind::Float;
    t.name = "number";
    t.getFloat = [](const void* p) -> double { return static_cast<double>(*static_cast<const T*>(p)); };
    t.setFloat = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
    t.assign = assign;
  } else if constexpr (std::is_same_v<T, std::string>) {
    t.kind = FieldKind::String;
    t.name = "string";
    t.assign = assign;
  } else if constexpr (std::is_same_v<T, glm::vec2>) {
    t.kind = FieldKind::Vec2;
    t.name = "array of 2 numbers";
    t.assign = assign;
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    t.kind = FieldKind::Vec3;
    t.name = "array of 3 numbers";
    t.assign = assign;
  } else if constexpr (std::is_same_v<T, glm::vec4>) {
    t.kind = FieldKind::Vec4;
    t.name = "array of 4 numbers or a colour \"#RRGGBB[AA]\"";
    t.assign = assign;
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    t.kind = FieldKind::Quat;
    t.name = "array of 3 Euler angles in degrees";
    t.assign = assign;
  } else if constexpr (std::is_pointer_v<T> || IsRef<T>::value) {
    using Target = typename Pointee<T>::Type;
    t.kind = FieldKind::Object;
    t.isRef = IsRef<T>::value;
    t.objectType = &typeid(Target);
    t.name = "reference to " + ReadableTypeName(typeid(Target));
    t.accepts = &Accepts<Target>;
    if constexpr (std::is_pointer_v<T>) {
      t.getObject = [](const void* p) -> Object* {
        auto* target = *static_cast<Target* const*>(p);
        if constexpr (std::is_base_of_v<Object, Target>) return target;
        else return dynamic_cast<Object*>(target);
      };
    } else {
      t.getObject = [](const void* p) -> Object* {
        auto* target = static_cast<const Ref<Target>*>(p)->get();
        if constexpr (std::is_base_of_v<Object, Target>) return target;
        else return dynamic_cast<Object*>(target);
      };
    }
    t.setObject = [](void* p, Object* o) {
      Target* target = nullptr;
      if (o) {
        if constexpr (std::is_base_of_v<Object, Target>) target = static_cast<Target*>(o);
        else target = dynamic_cast<Target*>(o);
      }
      *static_cast<T*>(p) = T(target);
    };
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> cannot be reflected; use std::vector<char>");
    t.kind = FieldKind::List;
    t.element = &TypeOf<E>();
    t.name = "array of " + t.element->name;
    t.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
    t.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
    t.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
  } else if constexpr (IsMap<T>::value) {
    using K = typename IsMap<T>::Key;
    using V = typename IsMap<T>::Value;
    t.kind = FieldKind::Map;
    t.key = &TypeOf<K>();
    t.element = &TypeOf<V>();
    t.name = "object of " + t.element->name;
    t.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
    t.clear = [](void* p) { static_cast<T*>(p)->clear(); };
    t.insert = [](void* p, const void* k) -> void* {
      return &(*static_cast<T*>(p))[*static_cast<const K*>(k)];
    };
    t.forEach = [](const void* p, const std::function<void(const void*, const void*)>& fn) {
      for (const auto& [k, v] : *static_cast<const T*>(p)) fn(&k, &v);
    };
    t.newKey = []() -> void* { return new K(); };
    t.deleteKey = [](void* k) { delete static_cast<K*>(k); };
  } else if constexpr (IsShared<T>::value) {
    using R = typename IsShared<T>::Record;
    static_assert(HasFields<R>, "a shared record needs a Fields member");
    t.kind = FieldKind::Shared;
    t.name = ReadableTypeName(typeid(R));
    t.fields = [](void* p, FieldVisitor& v) { static_cast<R*>(p)->Fields(v); };
    t.getShared = [](const void* p) -> void* { return static_cast<const T*>(p)->get(); };
    t.makeShared = [](void* p) { *static_cast<T*>(p) = std::make_shared<R>(); };
    t.resetShared = [](void* p) { static_cast<T*>(p)->reset(); };
  } else if constexpr (HasFields<T>) {
    t.kind = FieldKind::Struct;
    t.name = ReadableTypeName(typeid(T));
    t.fields = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); };
    if constexpr (std::is_copy_assignable_v<T>) t.assign = assign;
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be reflected");
  }
  return t;
}
}  // namespace reflection_detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = reflection_detail::MakeTypeInfo<T>();
  return info;
}

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
  Visit(name, &value, TypeOf<T>());
}

template <class T>
void FieldVisitor::Required(std::string_view name, T& value, std::string_view consequence) {
  static_assert(std::is_pointer_v<T> || reflection_detail::IsRef<T>::value, "only a reference can be required");
  Visit(name, &value, TypeOf<T>());
  VisitRequired(name, &value, consequence);
}

// One field as a visitor saw it.
struct FieldSlot {
  std::string_view name;
  void* value;
  const TypeInfo* type;
};

// The fields of an Object or of a record, in declaration order.
std::vector<FieldSlot> CollectFields(Object& object);
std::vector<FieldSlot> CollectFields(void* record, const TypeInfo& structType);

// A reference an Object declares required, and what goes wrong without it.
struct RequiredField {
  std::string_view name;
  void* value;
  const TypeInfo* type;
  std::string_view consequence;

  bool IsSet() const { return type->getObject(value) != nullptr; }
};
std::vector<RequiredField> RequiredFields(Object& object);

// Copies a value of `type` from src to dst. Object references are passed through `remap`,
// which returns the object to store (the copy of an object inside a copied hierarchy).
// Shared records are copied into new records, as a template copy must not share its state.
void CopyValue(void* dst, const void* src, const TypeInfo& type,
               const std::function<Object*(Object*)>& remap);

// Copies every reflected field of src (same concrete type as dst) into dst.
void CopyFields(Object& dst, Object& src, const std::function<Object*(Object*)>& remap);
