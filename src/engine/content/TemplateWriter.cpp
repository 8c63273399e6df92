// TemplateWriter: object trees back into the template format (see TemplateWriter.h).
#include "engine/content/TemplateWriter.h"

#include <cassert>
#include <cstdint>

#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "engine/content/FileBuilder.h"

using ojson = nlohmann::ordered_json;

namespace {
// References written as the identity of what they point at (seen through a remap), so that two
// values compare equal exactly when they hold the same data and point at the same objects.
class IdentityReferences final : public JsonReferences {
 public:
  // Without a remap each object stands for itself. With one, an object found in the map is written
  // as its partner, and one not found as itself.
  explicit IdentityReferences(const std::unordered_map<Object*, Object*>* remap = nullptr) : remap_(remap) {}
  ojson Write(Object& target, const TypeInfo&, const std::string&) override {
    Object* o = &target;
    if (remap_)
      if (auto it = remap_->find(o); it != remap_->end()) o = it->second;
    // The address serves only to compare two values within this run. FieldIdentities uses it, and
    // the written file gets its references from TemplateWriter::Write instead.
    return "@" + std::to_string(reinterpret_cast<uintptr_t>(o));
  }

 private:
  const std::unordered_map<Object*, Object*>* remap_;
};

// Living components in their stored order, without the transform, whose values WriteSettings
// handles. Callers pair two of these lists by index, so the order must stay as it is.
std::vector<Component*> OwnComponents(const GameObject& g) {
  std::vector<Component*> out;
  for (const auto& c : g.components())
    if (c->alive() && c.get() != &g.transform()) out.push_back(c.get());
  return out;
}

std::vector<GameObject*> AliveChildren(const GameObject& g) {
  std::vector<GameObject*> out;
  for (Transform* t : g.transform().children())
    if (t->gameObject().alive()) out.push_back(&t->gameObject());
  return out;
}

// The list includes g itself, so a count of 1 means that no living sibling shares its name. Empty
// names and names with "/" are refused because the name becomes one step of a "/"-separated path.
bool OnlyOneNamed(const GameObject& g, const std::vector<GameObject*>& siblings) {
  int count = 0;
  for (GameObject* s : siblings) count += s->name == g.name;
  return count == 1 && g.name.find('/') == std::string::npos && !g.name.empty();
}

// One entry for each reflected field, in CollectFields order, so the results for two components of
// the same class can be compared index by index.
std::vector<ojson> FieldIdentities(Component& c, const std::unordered_map<Object*, Object*>* remap) {
  IdentityReferences refs(remap);
  std::vector<ojson> out;
  for (const FieldSlot& f : CollectFields(c)) out.push_back(ValueToOrderedJson(f.value, *f.type, &refs));
  return out;
}

// Comparing encoded values makes "different" mean "would be written differently". No reference
// writer is passed, so this suits only values that hold no object references.
template <class T>
ojson Encoded(const T& value) {
  return ValueToOrderedJson(&value, TypeOf<T>(), nullptr);
}

// Compares exact classes: a component of a derived class does not count as one of its base. Dead
// components are skipped, so the answer can change once an earlier one dies.
bool FirstOfItsType(const Component& c) {
  for (const auto& other : c.gameObject().components())
    if (other->alive() && typeid(*other) == typeid(c)) return other.get() == &c;
  return false;
}
}  // namespace

// Climbs from g to the ancestor, requiring a unique name at each level. A Hand under Arm under the
// ancestor gives "Arm/Hand"; g equal to the ancestor gives an empty path, which is still a valid
// result and not nullopt.
std::optional<std::string> UniqueRelativePath(const GameObject& g, const GameObject& ancestor) {
  std::string path;
  for (const GameObject* node = &g; node != &ancestor; node = &node->transform().parent()->gameObject()) {
    Transform* parent = node->transform().parent();
    if (!parent) return std::nullopt;  // not below the ancestor
    if (!OnlyOneNamed(*node, AliveChildren(parent->gameObject()))) return std::nullopt;
    path = node->name + (path.empty() ? "" : "/" + path);
  }
  return path;
}

TemplateWriter::TemplateWriter(ContentState& state, const GameObject& root, std::string file)
    : state_(state), root_(const_cast<GameObject*>(&root)), file_(std::move(file)) {}

void TemplateWriter::Fail(const std::string& path, const std::string& message) const {
  throw ContentError(file_, path, message);
}

// Runs rounds of planning and dry-run writing until ids and instance plans agree, then writes once
// more for the result. The last round leaves ids_ and instances_ filled, and the final pass relies
// on both.
ojson TemplateWriter::Write() {
  // Parents come before their children in tree_. That order decides who keeps a duplicated id and
  // the order in which new ids are handed out.
  auto collect = [&](auto& self, GameObject& g) -> void {
    tree_.push_back(&g);
    inTree_.insert(&g);
    for (GameObject* child : AliveChildren(g)) self(self, *child);
  };
  collect(collect, *root_);

  // Ids and instance plans depend on each other: an object inside an instance that needs an id
  // gets it through an override naming its path, and where that path is ambiguous the instance
  // is written in full instead. Each round expands at least one more instance, or ends.
  while (true) {
    // Ids made up in an earlier round are dropped, since expanding an instance changes which
    // objects are written and which references are met. Only expanded_ carries over between
    // rounds.
    ids_.clear();
    usedIds_.clear();
    // When two objects carry the same stored id, the first in tree order keeps it. The other
    // counts as having none and gets a new one only if a reference needs it.
    for (GameObject* g : tree_)
      if (const std::string* id = state_.ids.Find(*g); id && usedIds_.insert(*id).second) ids_[g] = *id;
    instances_.clear();
    PlanInstances(*root_);

    collecting_ = true;
    needsId_.clear();
    pathsUsed_.clear();
    // A dry run whose JSON is thrown away. It is made for its side effects: Write for references
    // fills needsId_ and pathsUsed_.
    WriteObject(*root_, "");
    collecting_ = false;
    for (GameObject* g : tree_) {
      if (!needsId_.count(g)) continue;
      std::string base = g->name.empty() || g->name.find('/') != std::string::npos ? "object" : g->name;
      std::string id = base;
      // Paths already used as references are avoided as well as ids, so that one "ref" text cannot
      // mean two objects. With "Door" taken the next tries are "Door-2", then "Door-3".
      for (int k = 2; usedIds_.count(id) || pathsUsed_.count(id); ++k) id = base + "-" + std::to_string(k);
      usedIds_.insert(id);
      ids_[g] = id;
    }

    bool again = false;
    // The instance's root is exempt because its id goes directly on the instance entry. Objects
    // below it can receive an id only through an override that names their path.
    for (auto& [instanceRoot, plan] : instances_)
      for (auto& [object, source] : plan.objects)
        if (object != instanceRoot && ids_.count(object) && !UniqueRelativePath(*object, *instanceRoot)) {
          // PlanInstances skips roots listed here and looks among their children instead, so
          // instances nested inside may now be planned on their own. The list only grows, which is
          // what ends the loop.
          expanded_[instanceRoot] = "an object inside it needs an id but has no unique path";
          again = true;
        }
    if (!again) break;
  }
  for (const auto& [g, why] : expanded_)
    Log::Warning("{}: \"{}\" is written in full, not as an instance of its template: {}", file_, g->name, why);
  return WriteObject(*root_, "");
}

// ---- template instances ---------------------------------------------------------------------

void TemplateWriter::PlanInstances(GameObject& g) {
  if (const std::string* templatePath = state_.instanceOf.Find(g); templatePath && !expanded_.count(&g)) {
    InstancePlan plan;
    if (auto why = PlanInstance(g, *templatePath, plan)) {
      expanded_[&g] = *why;
    } else {
      instances_.emplace(&g, std::move(plan));
      // Objects below a planned root are not searched for further instances; the outer plan
      // already covers them all.
      return;  // its objects are written as overrides
    }
  }
  for (GameObject* child : AliveChildren(g)) PlanInstances(*child);
}

// Returns the reason why g cannot be written as an instance, or nullopt when it can. On failure
// the plan may be half filled, and the caller discards it.
std::optional<std::string> TemplateWriter::PlanInstance(GameObject& g, const std::string& templatePath,
                                                        InstancePlan& plan) {
  if (templatePath == file_ || IncludesFile(templatePath))
    return "its template \"" + templatePath + "\" would include the file being written";
  auto entry = state_.templates.find(templatePath);
  if (entry == state_.templates.end() || !entry->second.complete) return "its template is no longer loaded";
  plan.templatePath = templatePath;
  plan.source = entry->second.root;
  // Match must run before the comparisons below: it fills the object pairs they walk and the
  // toInstance map that ComponentDiffers reads.
  if (!Match(g, *plan.source, plan)) return "its objects or components no longer match \"" + templatePath + "\"";
  for (auto& [object, source] : plan.objects) {
    bool descendant = object != &g;
    // Changes on the instance's root need no path, as its settings go on the entry itself and its
    // component overrides leave out "object".
    bool pathNeeded = descendant && SettingsDiffer(*object, *source);
    std::vector<Component*> mine = OwnComponents(*object), theirs = OwnComponents(*source);
    for (size_t i = 0; i < mine.size(); ++i) {
      if (!ComponentDiffers(*mine[i], *theirs[i], plan)) continue;
      // An override names its component by type alone, so a change to a second component of the
      // same class could not be addressed.
      if (!FirstOfItsType(*mine[i]))
        return "a changed " + ComponentTypeName(*mine[i]) + " on \"" + object->name + "\" is not the first of its type";
      pathNeeded = pathNeeded || descendant;
    }
    if (pathNeeded && !UniqueRelativePath(*object, g))
      return "the changed object \"" + object->name + "\" has no unique path inside it";
  }
  return std::nullopt;
}

// Walks both trees in step and pairs objects and components by position. Child names must agree,
// but the names of the two roots may differ; WriteInstance writes that difference as "name".
bool TemplateWriter::Match(GameObject& instance, GameObject& source, InstancePlan& plan) {
  plan.objects.emplace_back(&instance, &source);
  plan.toInstance[&source] = &instance;
  // Added by hand because OwnComponents leaves the transform out; without it, a field pointing at
  // a transform inside the template would look changed in every instance.
  plan.toInstance[&source.transform()] = &instance.transform();
  std::vector<Component*> mine = OwnComponents(instance), theirs = OwnComponents(source);
  if (mine.size() != theirs.size()) return false;
  for (size_t i = 0; i < mine.size(); ++i) {
    if (typeid(*mine[i]) != typeid(*theirs[i])) return false;
    plan.toInstance[theirs[i]] = mine[i];
  }
  std::vector<GameObject*> children = AliveChildren(instance), sourceChildren = AliveChildren(source);
  if (children.size() != sourceChildren.size()) return false;
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->name != sourceChildren[i]->name || !Match(*children[i], *sourceChildren[i], plan)) return false;
  return true;
}

// Must test the same settings as WriteSettings. One written there but missed here could produce an
// override for an object whose path was never checked. Names are left out because Match has
// compared them.
bool TemplateWriter::SettingsDiffer(const GameObject& a, const GameObject& b) const {
  const Transform& s = a.transform();
  const Transform& t = b.transform();
  return a.tag != b.tag || a.activeSelf() != b.activeSelf() || Encoded(s.localPosition()) != Encoded(t.localPosition()) ||
         Encoded(s.localRotation()) != Encoded(t.localRotation()) || Encoded(s.localScale()) != Encoded(t.localScale());
}

// Source references are seen through the plan: if the source points at its own Door and the
// instance at its own copy of Door, the two compare equal. A reference to anything else must be
// the same object.
bool TemplateWriter::ComponentDiffers(Component& instance, Component& source, const InstancePlan& plan) {
  return instance.enabled() != source.enabled() ||
         FieldIdentities(instance, nullptr) != FieldIdentities(source, &plan.toInstance);
}

// Follows the includes of loaded templates, direct and indirect, looking for the file being
// written. The seen set keeps templates that include each other from looping forever.
bool TemplateWriter::IncludesFile(const std::string& templatePath) const {
  if (file_.empty()) return false;
  std::set<std::string> seen;
  std::vector<std::string> open{templatePath};
  while (!open.empty()) {
    std::string next = open.back();
    open.pop_back();
    auto entry = state_.templates.find(next);
    if (entry == state_.templates.end()) continue;
    for (const std::string& included : entry->second.includes) {
      if (included == file_) return true;
      if (seen.insert(included).second) open.push_back(included);
    }
  }
  return false;
}

// ---- objects --------------------------------------------------------------------------------

GameObject& TemplateWriter::DefaultObject() {
  // Created on first use and kept in state_, so later calls compare against the same object.
  if (!state_.defaultsHolder) state_.defaultsHolder = &state_.defaults.CreateObject("defaults");
  return *state_.defaultsHolder;
}

// One default instance per exact class, added to the default object when first asked for.
// WriteObject refuses unregistered classes before calling this, which the assert relies on.
Component& TemplateWriter::DefaultComponent(const Component& like) {
  std::type_index type(typeid(like));
  Component*& slot = state_.defaultComponents[type];
  if (!slot) {
    const RegisteredType* registered = TypeRegistry::Instance().Find(type);
    assert(registered && registered->isComponent);
    slot = &registered->addTo(DefaultObject());
  }
  return *slot;
}

// Writes only what differs from the baseline: the default object for an object written in full,
// the template's counterpart inside an instance.
void TemplateWriter::WriteSettings(ojson& j, const GameObject& g, const GameObject& baseline) const {
  if (g.tag != baseline.tag) j["tag"] = g.tag;
  if (g.activeSelf() != baseline.activeSelf()) j["active"] = g.activeSelf();
  const Transform& t = g.transform();
  const Transform& b = baseline.transform();
  if (ojson v = Encoded(t.localPosition()); v != Encoded(b.localPosition())) j["position"] = v;
  if (ojson v = Encoded(t.localRotation()); v != Encoded(b.localRotation())) j["rotation"] = v;
  if (ojson v = Encoded(t.localScale()); v != Encoded(b.localScale())) j["scale"] = v;
}

// Fields are compared by identity but written through this writer, so a reference appears as an id
// or path. The remap applies to the baseline alone; c already belongs to the written tree.
void TemplateWriter::WriteFields(ojson& j, Component& c, Component& baseline,
                                 const std::unordered_map<Object*, Object*>* remap, const std::string& path) {
  std::vector<ojson> mine = FieldIdentities(c, nullptr);
  std::vector<ojson> theirs = FieldIdentities(baseline, remap);
  std::vector<FieldSlot> fields = CollectFields(c);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (mine[i] == theirs[i]) continue;
    std::string name(fields[i].name);
    j[name] = ValueToOrderedJson(fields[i].value, *fields[i].type, this, JsonPointerKey(path, name));
  }
}

ojson TemplateWriter::WriteObject(GameObject& g, const std::string& path) {
  if (auto plan = instances_.find(&g); plan != instances_.end()) return WriteInstance(g, plan->second, path);
  ojson j = ojson::object();
  j["name"] = g.name;
  if (auto id = ids_.find(&g); id != ids_.end()) j["id"] = id->second;
  WriteSettings(j, g, DefaultObject());
  ojson components = ojson::array();
  for (Component* c : OwnComponents(g)) {
    // The array's current size is the index this entry will get, so an error's JSON pointer leads
    // to the right place.
    std::string cpath = JsonPointerIndex(JsonPointerKey(path, "components"), components.size());
    std::string name = ComponentTypeName(*c);
    if (name.empty()) Fail(cpath, "\"" + g.name + "\" has a " + ReadableTypeName(typeid(*c)) + ", a class not registered with TypeRegistry");
    ojson entry = ojson::object();
    entry["type"] = name;
    if (!c->enabled()) entry["enabled"] = false;
    WriteFields(entry, *c, DefaultComponent(*c), nullptr, cpath);
    components.push_back(std::move(entry));
  }
  if (!components.empty()) j["components"] = std::move(components);
  ojson children = ojson::array();
  for (GameObject* child : AliveChildren(g))
    children.push_back(WriteObject(*child, JsonPointerIndex(JsonPointerKey(path, "children"), children.size())));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

ojson TemplateWriter::WriteInstance(GameObject& g, const InstancePlan& plan, const std::string& path) {
  ojson j = ojson::object();
  j["template"] = plan.templatePath;
  if (g.name != plan.source->name) j["name"] = g.name;
  if (auto id = ids_.find(&g); id != ids_.end()) j["id"] = id->second;
  WriteSettings(j, g, *plan.source);
  ojson overrides = ojson::array();
  std::string list = JsonPointerKey(path, "override");
  for (auto& [object, source] : plan.objects) {
    bool descendant = object != &g;
    // Planning made sure every descendant that gets an override has a unique path.
    std::optional<std::string> relative = descendant ? UniqueRelativePath(*object, g) : std::string();
    if (descendant && relative) {
      ojson o = ojson::object();
      o["object"] = *relative;
      if (auto id = ids_.find(object); id != ids_.end()) o["id"] = id->second;
      WriteSettings(o, *object, *source);
      // The entry starts with "object" alone, so a size above 1 means that an id or a changed
      // setting was added. Unchanged objects leave no trace.
      if (o.size() > 1) overrides.push_back(std::move(o));
    }
    std::vector<Component*> mine = OwnComponents(*object), theirs = OwnComponents(*source);
    for (size_t i = 0; i < mine.size(); ++i) {
      ojson o = ojson::object();
      o["type"] = ComponentTypeName(*mine[i]);
      if (descendant) o["object"] = relative.value_or("");
      // Counts the keys that only say which component is meant: 1 on the root, 2 on a descendant.
      // The override is kept only if "enabled" or a field follows them.
      size_t bare = o.size();
      if (mine[i]->enabled() != theirs[i]->enabled()) o["enabled"] = mine[i]->enabled();
      WriteFields(o, *mine[i], *theirs[i], &plan.toInstance, JsonPointerIndex(list, overrides.size()));
      assert((o.size() == bare || relative) && "a changed descendant has a unique path");
      if (o.size() > bare) overrides.push_back(std::move(o));
    }
  }
  if (!overrides.empty()) j["override"] = std::move(overrides);
  return j;
}

// ---- references -----------------------------------------------------------------------------

std::optional<std::string> TemplateWriter::PathInTree(const GameObject& g) const {
  // Paths used as references start with the root's own name, such as "House/Door", and the root
  // alone is "House". If that name is empty or holds "/", no object in the tree can be named by
  // path.
  if (&g == root_) return g.name.find('/') == std::string::npos && !g.name.empty() ? std::optional(g.name) : std::nullopt;
  auto below = UniqueRelativePath(g, *root_);
  if (!below || root_->name.empty() || root_->name.find('/') != std::string::npos) return std::nullopt;
  return root_->name + "/" + *below;
}

// A component is named through its game object, plus a "component" key where needed. Targets that
// are neither must be loaded assets. During the dry run this also records which paths and ids the
// references depend on.
ojson TemplateWriter::Write(Object& target, const TypeInfo& field, const std::string& path) {
  auto* component = dynamic_cast<Component*>(&target);
  GameObject* g = component ? &component->gameObject() : dynamic_cast<GameObject*>(&target);
  ojson j = ojson::object();
  if (!g) {
    auto known = state_.paths.find(&target);
    if (known == state_.paths.end() || !state_.assets.count(known->second))
      Fail(path, "refers to a " + TypeRegistry::Instance().NameOf(target) + " that was not loaded from a content file");
    j["asset"] = known->second;
    return j;
  }

  if (inTree_.count(g)) {
    if (auto id = ids_.find(g); id != ids_.end()) {
      // An id wins over a path. A path that equals some object's id is not used either, since the
      // same text would then stand for two objects; the target gets an id of its own.
      j["ref"] = id->second;
    } else if (auto byPath = PathInTree(*g); byPath && !usedIds_.count(*byPath)) {
      pathsUsed_.insert(*byPath);
      j["ref"] = *byPath;
    } else {
      assert(collecting_ && "every object that needs an id has one after the dry run");
      needsId_.insert(g);
      // A placeholder in the dry run's discarded output. Write gives the object an id before the
      // final pass, so this branch is not reached then.
      j["ref"] = "";
    }
  } else if (g->isTemplate()) {
    GameObject& templateRoot = g->transform().root()->gameObject();
    auto known = state_.paths.find(&templateRoot);
    if (known == state_.paths.end())
      Fail(path, "refers to \"" + g->name + "\", part of a template that is not loaded from a content file");
    j["template"] = known->second;
    // A reference to the template's root needs only "template". For objects below it an id is
    // preferred, then the unique path below the root, without the root's name.
    if (g != &templateRoot) {
      std::string key;
      for (const auto& [id, object] : state_.templates.at(known->second).ids)
        if (object == g) {
          key = id;
          break;
        }
      if (key.empty()) {
        auto below = UniqueRelativePath(*g, templateRoot);
        if (!below) Fail(path, "refers to \"" + g->name + "\" in \"" + known->second + "\", which has neither an id nor a unique path there");
        key = *below;
      }
      j["ref"] = key;
    }
  } else {
    Fail(path, "refers to \"" + g->name + "\", which is not part of the written template");
  }

  // The reader takes the object itself, else its first component the field accepts.
  Object* byDefault = field.accepts(g) ? static_cast<Object*>(g) : nullptr;
  // Repeats the reader's choice so that "component" is written only when that choice would miss
  // the target. If the field accepts any component and the target is the third, the name is
  // needed; if it is the first, it is not.
  for (const auto& c : g->components())
    if (!byDefault && c->alive() && field.accepts(c.get())) byDefault = c.get();
  if (byDefault != &target) {
    assert(component && "a GameObject the field holds is one the field accepts");
    std::string name = ComponentTypeName(*component);
    if (name.empty()) Fail(path, "refers to a " + ReadableTypeName(typeid(*component)) + ", a class not registered with TypeRegistry");
    // The name leads to the first living component of that exact class, so a later one cannot be
    // expressed and writing fails instead of silently pointing elsewhere.
    if (!FirstOfItsType(*component))
      Fail(path, "refers to the second " + name + " of \"" + g->name + "\"; a reference can name only the first");
    j["component"] = name;
  }
  return j;
}
