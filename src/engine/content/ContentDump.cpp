// Content::Dump: a readable listing of reflected fields, for logs and debugging. Values are shown
// in the content format; references as "-> what they point at".
#include <string>

#include "engine/TypeRegistry.h"
#include "engine/content/Content.h"
#include "engine/content/FileBuilder.h"
#include "engine/content/JsonValue.h"

using ojson = nlohmann::ordered_json;

namespace {
// Climbs to the root, putting each parent's name in front: "Door" below "House" gives
// "House/Door".
std::string ObjectPath(const GameObject& g) {
  std::string path = g.name;
  for (Transform* t = g.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

// Passed to ValueToOrderedJson so that a reference becomes a short text naming its target, rather
// than the target's own contents.
class DumpReferences final : public JsonReferences {
 public:
  explicit DumpReferences(const Content& content) : content_(content) {}
  ojson Write(Object& target, const TypeInfo&, const std::string&) override { return "-> " + Describe(target); }

  std::string Describe(const Object& target) const {
    // GameObjects and components are tested first; what remains is described by its type name and,
    // if Content knows one, its file.
    if (auto* g = dynamic_cast<const GameObject*>(&target)) return "'" + ObjectPath(*g) + "'" + Origin(*g);
    if (auto* c = dynamic_cast<const Component*>(&target)) {
      std::string name = ComponentTypeName(*c);
      return (name.empty() ? ReadableTypeName(typeid(*c)) : name) + " of '" + ObjectPath(c->gameObject()) + "'" +
             Origin(c->gameObject());
    }
    std::string path = content_.PathOf(target);
    return TypeRegistry::Instance().NameOf(target) + (path.empty() ? "" : " '" + path + "'");
  }

 private:
  std::string Origin(const GameObject& g) const {
    if (!g.isTemplate()) return "";
    // PathOf knows only the root of a template, so the path is asked of the root, not of `g`.
    std::string path = content_.PathOf(g.transform().root()->gameObject());
    return " in template '" + path + "'";
  }
  const Content& content_;
};

template <class T>
std::string Encoded(const T& value) {
  // Needs no reference writer, as it is used here just for vectors and a quaternion.
  return ValueToOrderedJson(&value, TypeOf<T>(), nullptr).dump();
}
}  // namespace

std::string Content::Dump(Object& object) {
  std::string out;
  DumpReferences refs(*this);
  auto fields = [&](Object& o, const std::string& indent) {
    for (const FieldSlot& f : CollectFields(o)) {
      ojson value = ValueToOrderedJson(f.value, *f.type, &refs);
      // A reference on its own reads better without the quotes of a JSON string.
      bool plain = f.type->kind == FieldKind::Object && value.is_string();
      out += indent + std::string(f.name) + ": " + (plain ? value.get<std::string>() : value.dump()) + "\n";
    }
  };
  // A lambda cannot name itself, so it receives itself as `self` to recurse. The explicit return
  // type is needed, since it could not be deduced before the recursive call.
  auto dumpObject = [&](auto& self, GameObject& g, const std::string& indent) -> void {
    const Transform& t = g.transform();
    // Tag and inactive state appear only when they differ from the usual, while the placement is
    // always printed.
    out += indent + "\"" + g.name + "\"" + (g.tag != "Untagged" ? " tag \"" + g.tag + "\"" : "") +
           (g.activeSelf() ? "" : " inactive") + " position " + Encoded(t.localPosition()) + " rotation " +
           Encoded(t.localRotation()) + " scale " + Encoded(t.localScale()) + "\n";
    for (const auto& c : g.components()) {
      // The Transform is left out because its placement is already on the object's line.
      if (!c->alive() || c.get() == &t) continue;
      std::string name = ComponentTypeName(*c);
      out += indent + "  " + (name.empty() ? ReadableTypeName(typeid(*c)) : name) + (c->enabled() ? "" : " (disabled)") + "\n";
      fields(*c, indent + "    ");
    }
    for (Transform* child : t.children())
      if (child->gameObject().alive()) self(self, child->gameObject(), indent + "  ");
  };

  if (auto* g = dynamic_cast<GameObject*>(&object)) {
    dumpObject(dumpObject, *g, "");
  } else {
    // Anything but a GameObject gets one heading line and its own fields, with no walk through
    // children.
    out += refs.Describe(object) + "\n";
    fields(object, "  ");
  }
  return out;
}
