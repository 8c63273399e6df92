/*
 * Turns an object's field list into plain vectors of slots and uses those slots to deep copy
 * values. Small visitors record what Fields reports, so callers can loop over fields by index.
 * CopyFields pairs the slots of two objects and hands each pair to CopyValue, which recurses
 * through containers and records down to references and plain values.
 */
#include "engine/Reflection.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangled text is malloc'ed, so it is copied into a string before being freed; on failure
  // the raw type name is used.
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && raw ? raw : type.name();
  std::free(raw);
  return name;
}

namespace {
class Collector final : public FieldVisitor {
 public:
  std::vector<FieldSlot> slots;
  void Visit(std::string_view name, void* value, const TypeInfo& type) override {
    slots.push_back({name, value, &type});
  }
};

class RequiredCollector final : public FieldVisitor {
 public:
  std::vector<RequiredField> fields;
  // VisitRequired carries no type, so the one from the Visit call just before it is kept here.
  void Visit(std::string_view, void*, const TypeInfo& type) override { last_ = &type; }

 protected:
  void VisitRequired(std::string_view name, void* value, std::string_view consequence) override {
    fields.push_back({name, value, last_, consequence});
  }

 private:
  const TypeInfo* last_ = nullptr;
};
}  // namespace

std::vector<RequiredField> RequiredFields(Object& object) {
  RequiredCollector c;
  object.Fields(c);
  return std::move(c.fields);
}

std::vector<FieldSlot> CollectFields(Object& object) {
  Collector c;
  object.Fields(c);
  return std::move(c.slots);
}

std::vector<FieldSlot> CollectFields(void* record, const TypeInfo& structType) {
  assert(structType.fields && "CollectFields needs a record type");
  Collector c;
  structType.fields(record, c);
  return std::move(c.slots);
}

void CopyValue(void* dst, const void* src, const TypeInfo& type,
               const std::function<Object*(Object*)>& remap) {
  switch (type.kind) {
    case FieldKind::Object:
      // remap is called for null references too, so it must accept null.
      type.setObject(dst, remap(type.getObject(src)));
      return;
    case FieldKind::List: {
      size_t n = type.size(src);
      type.resize(dst, n);
      for (size_t i = 0; i < n; ++i)
        CopyValue(type.at(dst, i), type.at(const_cast<void*>(src), i), *type.element, remap);
      return;
    }
    case FieldKind::Map:
      type.clear(dst);
      type.forEach(src, [&](const void* key, const void* value) {
        // insert makes a default value under the key, which the recursive call then fills; keys
        // are copied without remap.
        CopyValue(type.insert(dst, key), value, *type.element, remap);
      });
      return;
    case FieldKind::Shared: {
      void* from = type.getShared(src);
      if (!from) {
        type.resetShared(dst);
        return;
      }
      // The new record cuts dst loose from the source. Two fields sharing one record in the source
      // therefore end up with two separate records.
      type.makeShared(dst);
      auto d = CollectFields(type.getShared(dst), type);
      auto s = CollectFields(from, type);
      for (size_t i = 0; i < s.size(); ++i) CopyValue(d[i].value, s[i].value, *s[i].type, remap);
      return;
    }
    // Records go field by field even where assign is set, since a whole assignment would bypass
    // remap and keep references to the originals.
    case FieldKind::Struct: {
      auto d = CollectFields(dst, type);
      auto s = CollectFields(const_cast<void*>(src), type);
      for (size_t i = 0; i < s.size(); ++i) CopyValue(d[i].value, s[i].value, *s[i].type, remap);
      return;
    }
    default:
      type.assign(dst, src);
      return;
  }
}

void CopyFields(Object& dst, Object& src, const std::function<Object*(Object*)>& remap) {
  // Slots are matched by index alone, which only works when both sides list the same fields.
  assert(typeid(dst) == typeid(src) && "CopyFields copies between objects of one type");
  auto d = CollectFields(dst);
  auto s = CollectFields(src);
  assert(d.size() == s.size());
  for (size_t i = 0; i < s.size(); ++i) CopyValue(d[i].value, s[i].value, *s[i].type, remap);
}
