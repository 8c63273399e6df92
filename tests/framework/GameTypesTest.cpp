// RegisterGameTypes and every class it registers (the engine's included), through TypeRegistry,
// the template writer and the content loader: each is made by its registered name, lists every
// field once and its reflected base's fields first, and with every field set away from its
// default is written (a component as a template, an asset as its file) and loads back unchanged.
#include "app/GameTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"
#include "engine/content/JsonValue.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "framework/GameSystem.h"
#include "support/ContentFixture.h"

namespace {

using ojson = nlohmann::ordered_json;

// Moves a reflected value away from its default: numbers move, flags flip, strings grow, an enum
// takes another name, a list or map gains an element, and records are probed field by field.
// References are left as they are: they need objects of a file to point at.
void Probe(void* value, const TypeInfo& type, int depth = 0);

class ProbeVisitor final : public FieldVisitor {
 public:
  explicit ProbeVisitor(int depth) : depth_(depth) {}
  void Visit(std::string_view, void* value, const TypeInfo& type) override { Probe(value, type, depth_); }

 private:
  int depth_;
};

void ProbeEnum(void* value, const TypeInfo& type) {
  for (const EnumEntry& e : type.enumEntries) {
    if (e.value == type.getInt(value)) continue;
    type.setInt(value, e.value);
    return;
  }
}

void Probe(void* value, const TypeInfo& type, int depth) {
  if (depth > 3) return;  // records that hold lists of records: three levels say enough
  switch (type.kind) {
    case FieldKind::Bool: type.setInt(value, !type.getInt(value)); break;
    case FieldKind::Int: type.setInt(value, type.getInt(value) + 1); break;
    case FieldKind::Float: type.setFloat(value, type.getFloat(value) + 0.5); break;
    case FieldKind::String: *static_cast<std::string*>(value) += "~probe"; break;
    case FieldKind::Vec2: *static_cast<glm::vec2*>(value) += glm::vec2(0.5f, 0.25f); break;
    case FieldKind::Vec3: *static_cast<glm::vec3*>(value) += glm::vec3(0.5f, 0.25f, 0.125f); break;
    case FieldKind::Vec4: *static_cast<glm::vec4*>(value) = glm::vec4(0.25f, 0.5f, 0.75f, 0.5f); break;
    case FieldKind::Quat:
      *static_cast<glm::quat*>(value) = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                                         *static_cast<glm::quat*>(value);
      break;
    case FieldKind::Enum: ProbeEnum(value, type); break;
    case FieldKind::List: {
      const size_t n = type.size(value);
      type.resize(value, n + 1);
      Probe(type.at(value, n), *type.element, depth + 1);
      break;
    }
    case FieldKind::Map: {
      void* key = type.newKey();
      if (type.key->kind == FieldKind::Enum) ProbeEnum(key, *type.key);
      else Probe(key, *type.key, depth + 1);
      Probe(type.insert(value, key), *type.element, depth + 1);
      type.deleteKey(key);
      break;
    }
    case FieldKind::Struct: {
      ProbeVisitor inner(depth + 1);
      type.fields(value, inner);
      break;
    }
    case FieldKind::Shared: {
      if (!type.getShared(value)) type.makeShared(value);
      ProbeVisitor inner(depth + 1);
      type.fields(type.getShared(value), inner);
      break;
    }
    case FieldKind::Object: break;
  }
}

void ProbeFields(Object& object) {
  for (const FieldSlot& slot : CollectFields(object)) Probe(slot.value, *slot.type);
}

// A reference reads as the class it points at; the round trip leaves references null anyway.
class NameReferences final : public JsonReferences {
 public:
  ojson Write(Object& target, const TypeInfo&, const std::string&) override {
    return "reference to " + TypeRegistry::Instance().NameOf(target);
  }
};

// An object's reflected fields as JSON, in the content format.
ojson FieldsJson(Object& object) {
  NameReferences references;
  ojson out = ojson::object();
  for (const FieldSlot& slot : CollectFields(object))
    out[std::string(slot.name)] = ValueToOrderedJson(slot.value, *slot.type, &references);
  return out;
}

std::vector<std::string> FieldNames(const std::function<void(FieldVisitor&)>& fields) {
  struct Names final : FieldVisitor {
    std::vector<std::string> names;
    void Visit(std::string_view name, void*, const TypeInfo&) override { names.emplace_back(name); }
  } visitor;
  fields(visitor);
  return visitor.names;
}

// The base classes whose Fields a derived class must call first. NOTE: a new base class with
// fields of its own belongs here.
struct ReflectedBase {
  const char* name;
  std::function<bool(Object&)> isA;
  std::function<std::vector<std::string>(Object&)> fields;
};
template <class B>
ReflectedBase Base(const char* name) {
  return {name, [](Object& o) { return dynamic_cast<B*>(&o) != nullptr; },
          [](Object& o) { return FieldNames([&o](FieldVisitor& f) { dynamic_cast<B&>(o).B::Fields(f); }); }};
}
const ReflectedBase kReflectedBases[] = {Base<Tarvel::GameSystem>("GameSystem"), Base<Collider>("Collider"),
                                         Base<Graphic>("Graphic")};

class GameTypes : public ContentFolderTest {
 protected:
  GameTypes() { RegisterGameTypes(); }

  // A new instance of a registered class: a component on its own object in a template store
  // (where nothing wakes, as in loaded templates), or an asset.
  Object& Make(const RegisteredType& type) {
    if (!type.isComponent) return *assets_.emplace_back(type.create());
    return type.addTo(templates_.CreateObject("Holder"));
  }

 private:
  Scene templates_{engine, /*isTemplateStore=*/true};
  std::vector<std::unique_ptr<Object>> assets_;
};

TEST_F(GameTypes, RegisteringAgainAddsNothing) {
  const size_t count = TypeRegistry::Instance().All().size();
  RegisterGameTypes();
  EXPECT_EQ(TypeRegistry::Instance().All().size(), count);
  EXPECT_GT(count, 50u) << "the engine's and the game's classes";
}

TEST_F(GameTypes, EachIsMadeByItsNameAndListsEachFieldOnceAndItsBasesFirst) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  for (const RegisteredType* type : registry.All()) {
    SCOPED_TRACE(type->name);
    Object& made = Make(*type);
    EXPECT_EQ(registry.NameOf(made), type->name) << "the name makes an object of the class registered under it";
    EXPECT_EQ(registry.Find(type->name), type);

    const std::vector<std::string> names = FieldNames([&made](FieldVisitor& f) { made.Fields(f); });
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "a field listed twice (a base's Fields called twice, or a field named like a base's)";
    for (const ReflectedBase& base : kReflectedBases) {
      if (!base.isA(made)) continue;
      const std::vector<std::string> baseNames = base.fields(made);
      if (names.size() < baseNames.size()) {
        ADD_FAILURE() << "Fields must begin with " << base.name << "::Fields";
        continue;
      }
      EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(baseNames.size())),
                baseNames)
          << "Fields must begin with " << base.name << "::Fields";
    }
  }
}

TEST_F(GameTypes, EveryFieldSurvivesWritingAndLoading) {
  for (const RegisteredType* type : TypeRegistry::Instance().All()) {
    SCOPED_TRACE(type->name);
    Object& made = Make(*type);
    const ojson fresh = FieldsJson(made);
    ProbeFields(made);
    for (const FieldSlot& slot : CollectFields(made)) {
      if (slot.type->kind != FieldKind::Object) {
        EXPECT_NE(FieldsJson(made)[std::string(slot.name)], fresh[std::string(slot.name)])
            << slot.name << " kept its default: the round trip would not test it";
      }
    }
    const std::string file = (type->isComponent ? "templates/" : "config/") + type->name + ".json";
    try {
      if (type->isComponent) {
        auto& component = static_cast<Component&>(made);
        component.SetEnabled(false);
        content().SaveTemplate(component.gameObject(), file);
        GameObject& loaded = content().Template(file);
        Component* back = nullptr;
        for (const auto& c : loaded.components())
          if (std::type_index(typeid(*c)) == type->type) back = c.get();
        ASSERT_NE(back, nullptr) << Read(file);
        EXPECT_FALSE(back->enabled()) << Read(file);
        EXPECT_EQ(FieldsJson(*back), FieldsJson(made)) << "as written:\n" << Read(file);
      } else {
        ojson asset = FieldsJson(made);
        asset["type"] = type->name;
        Write(file, asset.dump(2));
        EXPECT_EQ(FieldsJson(content().Asset(file)), FieldsJson(made)) << "as written:\n" << Read(file);
      }
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what() << "\nas written:\n" << Read(file);
    }
  }
}

}  // namespace
