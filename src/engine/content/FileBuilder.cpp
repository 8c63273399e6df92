// FileBuilder: one content file into objects (see FileBuilder.h).
#include "engine/content/FileBuilder.h"

#include <cassert>
#include <cmath>
#include <unordered_map>

#include "engine/TypeRegistry.h"
#include "engine/content/ContentFiles.h"

using json = nlohmann::json;

namespace {
// The field a JSON pointer ends in: its last step that is not a list index.
std::string FieldNameOf(const std::string& path) {
  // Steps are taken from the back: for "/objects/3/components/0/targets/2" the step "2" is all
  // digits and is skipped, then "targets" is returned. A path made of nothing but indices, or an
  // empty one, gives "".
  size_t end = path.size();
  while (end > 0) {
    // Searching from end - 1 keeps the slash found in the previous round out of this one, as end
    // then stands on that slash.
    size_t slash = path.rfind('/', end - 1);
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    std::string step = path.substr(begin, end - begin);
    bool index = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
    if (!index && !step.empty()) return step;
    if (slash == std::string::npos) break;
    end = slash;
  }
  return "";
}

// A copied list of pointers, so that WalkNames can start from a scene's roots or from an object's
// children in the same way.
std::vector<GameObject*> ChildrenOf(const GameObject& g) {
  std::vector<GameObject*> out;
  for (Transform* t : g.transform().children()) out.push_back(&t->gameObject());
  return out;
}

// A placement of NaN or infinity has no meaning and poisons every child's world matrix.
template <class V>
bool AllFinite(const V& v) {
  // V::length() makes this fit both uses below: three numbers for a vec3, four for a quat.
  for (int i = 0; i < V::length(); ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// For messages about a key that may be absent: the caller need not look first, and a missing value
// reads as "found nothing".
std::string Describe(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? std::string("nothing") : DescribeJson(*it);
}
}  // namespace

// Transform is answered here, ahead of the registry. A name the registry lacks and the name of an
// asset type both give nothing, so a caller that wants to tell them apart has to ask the registry
// itself, as AddComponent does.
std::optional<std::type_index> ComponentTypeByName(const std::string& name) {
  if (name == "Transform") return std::type_index(typeid(Transform));
  const RegisteredType* t = TypeRegistry::Instance().Find(name);
  if (!t || !t->isComponent) return std::nullopt;
  return t->type;
}

// The way back from ComponentTypeByName, going by the object's dynamic type. An unregistered class
// gives an empty string, which callers have to expect; Pick then falls back to ReadableTypeName.
std::string ComponentTypeName(const Component& component) {
  if (typeid(component) == typeid(Transform)) return "Transform";
  const RegisteredType* t = TypeRegistry::Instance().Find(std::type_index(typeid(component)));
  return t ? t->name : std::string();
}

// Follows one name per level. With "Arm/Hand", part is first "Arm" among the candidates, then
// level becomes that object's children and part is "Hand". As '/' separates steps, an object whose
// own name contains one cannot be reached this way. Nothing found at some level gives null without
// a call to ambiguous, so the caller words that error.
GameObject* WalkNames(const std::vector<GameObject*>& candidates, const std::string& namePath,
                      const std::function<void(const std::string&)>& ambiguous) {
  std::vector<GameObject*> level = candidates;
  std::string walked;
  size_t start = 0;
  while (true) {
    size_t slash = namePath.find('/', start);
    std::string part = namePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    GameObject* found = nullptr;
    for (GameObject* g : level) {
      // Destroyed objects can still be in the list; they must neither match nor make a live
      // object's name ambiguous.
      if (!g->alive() || g->name != part) continue;
      if (found) {
        ambiguous("two objects are named \"" + part + "\"" + (walked.empty() ? "" : " below \"" + walked + "\"") +
                  "; give the one you mean an \"id\"");
        // Reached only if the callback returns; the callbacks in this file throw through Fail.
        return nullptr;
      }
      found = g;
    }
    // One exit for two cases: found is null when this step had no match, or it is the answer when
    // no step is left.
    if (!found || slash == std::string::npos) return found;
    walked += (walked.empty() ? "" : "/") + part;
    level = ChildrenOf(*found);
    start = slash + 1;
  }
}

// ---- FileBuilder ----------------------------------------------------------------------------

FileBuilder::FileBuilder(Content& content, ContentState& state, std::string file, Scene* target)
    : content_(content), state_(state), file_(std::move(file)), target_(target) {}

// Never returns, so the code after a failed check can rely on what was checked. The path is a JSON
// pointer within file_, where "" stands for the whole document.
void FileBuilder::Fail(const std::string& path, const std::string& message) const {
  throw ContentError(file_, path, message);
}

// Stops at the first key that is not in the list, so a misspelled setting is an error and not
// silently ignored. The message lists the accepted keys.
void FileBuilder::CheckKeys(const json& j, const std::string& path, std::initializer_list<std::string_view> known,
                            const std::string& what) const {
  for (const auto& [key, _] : j.items()) {
    bool ok = false;
    for (std::string_view k : known) ok = ok || k == key;
    if (ok) continue;
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    Fail(JsonPointerKey(path, key), "unknown key \"" + key + "\" in " + what + " (known: " + list + ")");
  }
}

void FileBuilder::BuildScene(const json& document) {
  if (!document.is_object()) Fail("", "expected a scene {\"objects\": [...]}, found " + DescribeJson(document));
  CheckKeys(document, "", {"objects"}, "a scene file");
  auto objects = document.find("objects");
  if (objects == document.end() || !objects->is_array())
    Fail("/objects", "expected an array of objects, found " + Describe(document, "objects"));
  // Objects and components are all created first and component fields are filled afterwards, so a
  // field may refer to an object that comes later in the file. The required fields come last, as
  // they can be judged only when the references are in place.
  for (size_t i = 0; i < objects->size(); ++i) BuildObject((*objects)[i], JsonPointerIndex("/objects", i), nullptr);
  FillPending();
  for (GameObject* root : roots_) CheckRequired(*root, "");
}

// Checked once the scene's file has filled every field, as a template may leave a reference to
// the override of each of its instances. An object the file does not spell out (inside an
// instance) is reported at its instance's entry.
void FileBuilder::CheckRequired(GameObject& g, const std::string& enclosingPath) const {
  // An object with its own entry in the file is reported there, another one at the nearest
  // ancestor that has an entry. If "/objects/2" is an instance, a missing field on a grandchild
  // copied from the template is reported at "/objects/2", since the path is handed down the
  // recursion.
  const auto own = objectPaths_.find(&g);
  const std::string& path = own != objectPaths_.end() ? own->second : enclosingPath;
  for (const auto& c : g.components()) {
    if (!c->alive()) continue;
    for (const RequiredField& field : RequiredFields(*c))
      if (!field.IsSet())
        Fail(path, ComponentTypeName(*c) + " on \"" + g.name + "\": the required field \"" + std::string(field.name) +
                       "\" is not set; without it " + std::string(field.consequence));
  }
  for (Transform* child : g.transform().children()) CheckRequired(child->gameObject(), path);
}

// The callback must be stored before BuildObject runs, because NoteRoot calls it as soon as the
// root exists and before its children or fields do. That lets the caller publish the root early,
// so templates can refer to each other. Required fields are not checked here, as an instance may
// still supply them.
GameObject& FileBuilder::BuildTemplate(const json& document, const std::function<void(GameObject&)>& rootCreated) {
  rootCreated_ = rootCreated;
  if (document.is_object() && document.contains("objects") && !document.contains("name"))
    Fail("", "this is a scene file ({\"objects\": [...]}); a template file holds one object");
  GameObject& root = BuildObject(document, "", nullptr);
  FillPending();
  return root;
}

// An asset is a single object that already exists, so its fields are read at once without the
// pending list. References inside it still come back through Read.
void FileBuilder::FillAsset(Object& asset, const std::string& typeName, const json& document) {
  FieldsFromJson(document, CollectFields(asset), typeName, file_, "", this, {"type"});
}

// roots_ is where FindInFile starts its walk by names, so each object without a parent has to pass
// through here, whether plain or an instance.
void FileBuilder::NoteRoot(GameObject& g) {
  roots_.push_back(&g);
  if (rootCreated_) rootCreated_(g);
}

// Creates the object and everything below it, but only queues the component fields. The recursion
// follows the file's nesting: each level of children takes two JSON levels, an array and an
// object, so text that passed ParseContentJson (at most 128 levels) keeps it under about 64 deep.
GameObject& FileBuilder::BuildObject(const json& j, const std::string& path, Transform* parent) {
  if (!j.is_object()) Fail(path, "expected an object, found " + DescribeJson(j));
  // Decided before the key check, as an instance accepts other keys: "override" is allowed there,
  // while "components" and "children" are not.
  if (j.contains("template")) return BuildInstance(j, path, parent);
  CheckKeys(j, path, {"name", "id", "tag", "active", "position", "rotation", "scale", "components", "children"},
            "an object");
  auto name = j.find("name");
  if (name == j.end()) Fail(path, "an object needs a \"name\"");
  if (!name->is_string()) Fail(JsonPointerKey(path, "name"), "expected string, found " + DescribeJson(*name));
  GameObject& g = target_->CreateObject(name->get<std::string>(), parent);
  // Noted before anything else is read, so that CheckRequired can later point at this entry.
  objectPaths_[&g] = path;
  if (!parent) NoteRoot(g);
  ApplySettings(j, g, path);
  if (auto components = j.find("components"); components != j.end()) {
    std::string list = JsonPointerKey(path, "components");
    if (!components->is_array()) Fail(list, "expected an array of components, found " + DescribeJson(*components));
    for (size_t i = 0; i < components->size(); ++i) AddComponent(g, (*components)[i], JsonPointerIndex(list, i));
  }
  if (auto children = j.find("children"); children != j.end()) {
    std::string list = JsonPointerKey(path, "children");
    if (!children->is_array()) Fail(list, "expected an array of objects, found " + DescribeJson(*children));
    for (size_t i = 0; i < children->size(); ++i)
      BuildObject((*children)[i], JsonPointerIndex(list, i), &g.transform());
  }
  return g;
}

// Shared by plain objects, instances and object overrides. A key that is absent leaves the current
// value alone, which is how an instance keeps the tag, active state and placement it got from its
// template.
void FileBuilder::ApplySettings(const json& j, GameObject& g, const std::string& path) {
  if (auto it = j.find("id"); it != j.end()) {
    std::string p = JsonPointerKey(path, "id");
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
      Fail(p, "expected a non-empty string, found " + DescribeJson(*it));
    const std::string& id = it->get_ref<const std::string&>();
    // emplace does not replace an existing entry, so on a duplicate slot still holds the first use
    // and the message can name it. An empty path there means the root of a template file.
    auto [slot, added] = ids_.emplace(id, IdEntry{&g, path});
    if (!added)
      Fail(p, "the id \"" + id + "\" is used twice in this file (first at " +
                  (slot->second.jsonPath.empty() ? std::string("the root") : slot->second.jsonPath) + ")");
    // Published as soon as the object has its id, before any field is filled, so the map's owner
    // can look it up while this file is still being built. The note in state_ is a separate
    // record, tied to the object's life.
    if (publishedIds_) (*publishedIds_)[id] = &g;
    state_.ids.Set(g, id);
  }
  if (auto it = j.find("tag"); it != j.end()) {
    std::string tag;
    ValueFromJson(*it, &tag, TypeOf<std::string>(), file_, JsonPointerKey(path, "tag"));
    g.tag = tag;
  }
  if (auto it = j.find("active"); it != j.end()) {
    bool active = true;
    ValueFromJson(*it, &active, TypeOf<bool>(), file_, JsonPointerKey(path, "active"));
    g.SetActive(active);
  }
  // NOTE: placement goes through the Transform's setters, which keep its cached matrices right.
  if (auto it = j.find("position"); it != j.end()) {
    glm::vec3 v(0.0f);
    ValueFromJson(*it, &v, TypeOf<glm::vec3>(), file_, JsonPointerKey(path, "position"));
    // Needed although the text was checked: 1e39 lies within a double's range and passes
    // CheckContentText, but it is beyond the roughly 3.4e38 that a float can hold.
    if (!AllFinite(v)) Fail(JsonPointerKey(path, "position"), "expected finite numbers, found " + DescribeJson(*it));
    g.transform().SetLocalPosition(v);
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    // glm's constructor takes w first, so this is the identity rotation.
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    ValueFromJson(*it, &q, TypeOf<glm::quat>(), file_, JsonPointerKey(path, "rotation"));
    if (!AllFinite(q)) Fail(JsonPointerKey(path, "rotation"), "expected finite numbers, found " + DescribeJson(*it));
    g.transform().SetLocalRotation(q);
  }
  if (auto it = j.find("scale"); it != j.end()) {
    glm::vec3 v(1.0f);
    ValueFromJson(*it, &v, TypeOf<glm::vec3>(), file_, JsonPointerKey(path, "scale"));
    if (!AllFinite(v)) Fail(JsonPointerKey(path, "scale"), "expected finite numbers, found " + DescribeJson(*it));
    g.transform().SetLocalScale(v);
  }
}

// Adds the component and sets its enabled state now; its fields wait for FillPending, because they
// may refer to objects that do not exist yet.
Component& FileBuilder::AddComponent(GameObject& g, const json& j, const std::string& path) {
  if (!j.is_object()) Fail(path, "expected a component {\"type\": ...}, found " + DescribeJson(j));
  std::string typePath = JsonPointerKey(path, "type");
  auto type = j.find("type");
  if (type == j.end() || !type->is_string())
    Fail(typePath, "expected the component's registered type name, found " + Describe(j, "type"));
  const std::string& name = type->get_ref<const std::string&>();
  if (name == "Transform")
    Fail(typePath, "the Transform is the object's \"position\", \"rotation\" and \"scale\", not a component entry");
  const RegisteredType* registered = TypeRegistry::Instance().Find(name);
  // The registry is asked directly, not through ComponentTypeByName, so that an unknown name and
  // an asset type get different messages, and because addTo is needed next.
  if (!registered) Fail(typePath, "unknown component type \"" + name + "\"");
  if (!registered->isComponent) Fail(typePath, "\"" + name + "\" is an asset type, not a component type");
  Component& c = registered->addTo(g);
  if (auto enabled = j.find("enabled"); enabled != j.end()) {
    bool on = true;
    ValueFromJson(*enabled, &on, TypeOf<bool>(), file_, JsonPointerKey(path, "enabled"));
    c.SetEnabled(on);
  }
  // The queue keeps the address of this JSON value, not a copy, so the document must stay alive
  // and unchanged until FillPending has run.
  pending_.push_back({&c, &j, path, false});
  return c;
}

// Order matters: copy the template's hierarchy, then apply the instance's own settings, then the
// overrides, so that what this file says replaces what the template said.
GameObject& FileBuilder::BuildInstance(const json& j, const std::string& path, Transform* parent) {
  CheckKeys(j, path, {"template", "name", "id", "tag", "active", "position", "rotation", "scale", "override"},
            "a template instance");
  std::string templatePath = ReferencedFile(j, "template", path);
  GameObject& source = content_.TemplateToCopy(templatePath, file_, JsonPointerKey(path, "template"));
  // Records which templates this file copies, as opposed to those it merely refers to; a
  // {"template": ...} reference in Read adds nothing here.
  includes_.insert(templatePath);
  GameObject* copy = nullptr;
  // A template that contains an instance is built in the store, so the copy goes there too.
  // Instantiate takes no scene, hence the assert that a live target is the engine's own scene.
  if (target_->isTemplateStore()) {
    copy = &target_->CopyHierarchy(source, parent);
  } else {
    assert(target_ == &target_->engine().scene() && "a live scene is the engine's scene");
    copy = &target_->engine().Instantiate(source, parent);
  }
  GameObject& g = *copy;
  objectPaths_[&g] = path;
  if (!parent) NoteRoot(g);
  state_.instanceOf.Set(g, templatePath);
  // Optional here, unlike in a plain object: without it the copy's name stays.
  if (auto name = j.find("name"); name != j.end()) {
    if (!name->is_string()) Fail(JsonPointerKey(path, "name"), "expected string, found " + DescribeJson(*name));
    g.name = name->get<std::string>();
  }
  ApplySettings(j, g, path);
  if (auto overrides = j.find("override"); overrides != j.end()) {
    std::string list = JsonPointerKey(path, "override");
    if (!overrides->is_array()) Fail(list, "expected an array of overrides, found " + DescribeJson(*overrides));
    // Overrides run in file order, and their component fields are queued in that order too, so
    // where two entries set the same value the later one holds.
    for (size_t i = 0; i < overrides->size(); ++i) ApplyOverride(g, (*overrides)[i], JsonPointerIndex(list, i));
  }
  return g;
}

// Takes one of two forms. Without "type" it changes the settings of a descendant, such as
// {"object": "Arm/Hand", "active": false}; with "type" it changes fields of a component on the
// target, which is the instance itself when "object" is left out.
void FileBuilder::ApplyOverride(GameObject& instance, const json& j, const std::string& path) {
  if (!j.is_object()) Fail(path, "expected an override object, found " + DescribeJson(j));
  GameObject* target = &instance;
  if (auto object = j.find("object"); object != j.end()) {
    std::string p = JsonPointerKey(path, "object");
    if (!object->is_string()) Fail(p, "expected a path below the instance's root, found " + DescribeJson(*object));
    const std::string& names = object->get_ref<const std::string&>();
    // The walk starts at the children, so the path leaves out the instance's own name: "Arm/Hand",
    // not "Robot/Arm/Hand". Names are compared as they are at this moment, in the copy.
    target = WalkNames(ChildrenOf(instance), names, [&](const std::string& message) { Fail(p, message); });
    if (!target) Fail(p, "the instance \"" + instance.name + "\" has no object \"" + names + "\"");
  }
  if (!j.contains("type")) {
    if (target == &instance)
      Fail(path, "an override without \"type\" changes a descendant of the instance; name it with \"object\" "
                 "(the instance's own settings go beside \"template\")");
    CheckKeys(j, path, {"object", "id", "active", "tag", "position", "rotation", "scale"}, "an object override");
    ApplySettings(j, *target, path);
    return;
  }
  std::string typePath = JsonPointerKey(path, "type");
  const json& type = j["type"];
  if (!type.is_string()) Fail(typePath, "expected a component type name, found " + DescribeJson(type));
  const std::string& name = type.get_ref<const std::string&>();
  if (name == "Transform")
    Fail(typePath, "a Transform is changed by an override's \"position\", \"rotation\" and \"scale\"");
  auto typeIndex = ComponentTypeByName(name);
  if (!typeIndex) Fail(typePath, "unknown component type \"" + name + "\"");
  Component* component = nullptr;
  // The match is on the exact class, so a derived component is not found under its base's name.
  // With two components of one type on the object, the first live one is taken.
  for (const auto& c : target->components())
    if (c->alive() && std::type_index(typeid(*c)) == *typeIndex) {
      component = c.get();
      break;
    }
  if (!component) Fail(typePath, "\"" + target->name + "\" has no " + name + " to override");
  if (auto enabled = j.find("enabled"); enabled != j.end()) {
    bool on = true;
    ValueFromJson(*enabled, &on, TypeOf<bool>(), file_, JsonPointerKey(path, "enabled"));
    component->SetEnabled(on);
  }
  // The flag makes FillPending accept the "object" key as well, which an ordinary component entry
  // must not have.
  pending_.push_back({component, &j, path, true});
}

// Runs once every object of the file exists and ids_ and roots_ are complete, so the references
// that Read resolves can point forward or form cycles.
void FileBuilder::FillPending() {
  for (size_t i = 0; i < pending_.size(); ++i) {
    // p refers into the vector itself, so nothing called in this round may add to pending_; that
    // would move the entries.
    const PendingFields& p = pending_[i];
    std::string typeName = ComponentTypeName(*p.component);
    if (p.isOverride) {
      FieldsFromJson(*p.json, CollectFields(*p.component), typeName, file_, p.jsonPath, this,
                     {"type", "object", "enabled"});
    } else {
      FieldsFromJson(*p.json, CollectFields(*p.component), typeName, file_, p.jsonPath, this, {"type", "enabled"});
    }
    // The type's own check runs after each entry's fields, not once at the end. A component with
    // two overrides is checked twice, the first time before the second override is read. The
    // issue's field is appended to the path unchanged, so it has to bring its own leading "/".
    const RegisteredType* registered = TypeRegistry::Instance().Find(std::type_index(typeid(*p.component)));
    if (registered && registered->check)
      if (auto issue = registered->check(*p.component, content_.engine_, content_)) Fail(p.jsonPath + issue->field, issue->message);
  }
  pending_.clear();
}

// ---- references -----------------------------------------------------------------------------

std::string FileBuilder::ReferencedFile(const json& value, const char* key, const std::string& path) {
  // The key must be present, since operator[] on a const json value may not be used with a missing
  // one; BuildObject and Read test for it before they come here.
  std::string p = JsonPointerKey(path, key);
  const json& name = value[key];
  if (!name.is_string()) Fail(p, "expected a content path, found " + DescribeJson(name));
  auto normal = NormalContentPath(name.get<std::string>());
  if (!normal) Fail(p, "\"" + name.get<std::string>() + "\" is not a path inside the content folder");
  // Something already in the caches needs no look at the disk. The path is normalised first, so
  // "levels/./a.json" and "levels/a.json" meet the same entry.
  bool loaded = state_.assets.count(*normal) || state_.templates.count(*normal);
  std::error_code ec;
  // The overload with an error code does not throw, so a path that cannot be examined is reported
  // as a missing file, with its place in the JSON.
  if (!loaded && !std::filesystem::is_regular_file(state_.root / *normal, ec))
    Fail(p, "no file \"" + *normal + "\" in the content folder");
  return *normal;
}

// Turns a reference into the object a field will point at. "asset" stands alone; otherwise
// "template" or this file supplies a GameObject, "ref" selects one within it, and Pick chooses the
// object or one of its components. For example {"ref": "door", "component": "Light"} finds "door"
// in this file and gives its Light.
Object* FileBuilder::Read(const json& value, const TypeInfo& field, const std::string& path) {
  if (!value.is_object())
    Fail(path, "expected " + field.name + " (null, {\"ref\": ...}, {\"asset\": ...} or {\"template\": ...}), found " +
                   DescribeJson(value));
  CheckKeys(value, path, {"ref", "component", "asset", "template"}, "a reference");
  auto component = value.find("component");
  const json* componentName = component == value.end() ? nullptr : &*component;

  if (value.contains("asset")) {
    if (value.size() != 1) Fail(path, "an {\"asset\": ...} reference takes no other keys");
    std::string assetPath = ReferencedFile(value, "asset", path);
    Object& asset = content_.Asset(assetPath);
    // The asset has to be loaded before its type is known, so a reference of the wrong type is
    // noticed only after the load.
    if (!field.accepts(&asset))
      Fail(path, "expected " + field.name + ", found asset \"" + assetPath + "\" of type " +
                     TypeRegistry::Instance().NameOf(asset));
    return &asset;
  }

  auto ref = value.find("ref");
  std::string refPath = JsonPointerKey(path, "ref");
  if (ref != value.end() && (!ref->is_string() || ref->get_ref<const std::string&>().empty()))
    Fail(refPath, "expected an id or a path of names, found " + DescribeJson(*ref));
  GameObject* target = nullptr;
  if (value.contains("template")) {
    std::string templatePath = ReferencedFile(value, "template", path);
    GameObject& root = content_.Template(templatePath);
    // Without "ref" the template's root is meant; with it, an object inside that template and not
    // in this file.
    target = ref == value.end() ? &root : FindInTemplate(templatePath, root, ref->get<std::string>(), path);
  } else if (ref != value.end()) {
    // No target scene means that this builder is filling an asset.
    if (!target_) Fail(refPath, "an asset file has no objects to refer to; use {\"asset\": ...} or {\"template\": ...}");
    target = FindInFile(ref->get<std::string>(), path);
  } else {
    Fail(path, "expected {\"ref\": ...}, {\"asset\": ...} or {\"template\": ...}");
  }
  return Pick(*target, componentName, field, path);
}

GameObject* FileBuilder::FindInFile(const std::string& idOrPath, const std::string& path) {
  // Ids come before names, so an id wins over an object that has the same text as its path. Ids
  // given inside a copied template are not in ids_; such objects are reached by path or through an
  // id set in an override.
  if (auto it = ids_.find(idOrPath); it != ids_.end()) return it->second.object;
  std::string refPath = JsonPointerKey(path, "ref");
  // The path starts with a root's name here, unlike in an override or a template reference, where
  // it starts below the root.
  GameObject* g = WalkNames(roots_, idOrPath, [&](const std::string& message) { Fail(refPath, message); });
  if (!g)
    Fail(refPath, "field \"" + FieldNameOf(path) + "\" refers to \"" + idOrPath +
                      "\", but no object of this file has that id or path");
  return g;
}

GameObject* FileBuilder::FindInTemplate(const std::string& templatePath, GameObject& root, const std::string& idOrPath,
                                        const std::string& path) {
  // at() throws if the template has no entry, so the template must be obtained first, as Read
  // does. Its ids are kept apart from this file's, so both may use the same id.
  const auto& entry = state_.templates.at(templatePath);
  if (auto it = entry.ids.find(idOrPath); it != entry.ids.end()) return it->second;
  std::string refPath = JsonPointerKey(path, "ref");
  GameObject* g = WalkNames(ChildrenOf(root), idOrPath, [&](const std::string& message) { Fail(refPath, message); });
  if (!g)
    Fail(refPath, "field \"" + FieldNameOf(path) + "\" refers to \"" + idOrPath + "\" in \"" + templatePath +
                      "\", which has no such id nor path below its root");
  return g;
}

// With a component name the exact type decides, and the first live one must also suit the field.
// Without a name the field's type decides: the GameObject itself is tried first, then its
// components in order. If several would suit, the first is taken without an error, so "component"
// is the way to ask for another type.
Object* FileBuilder::Pick(GameObject& g, const json* componentName, const TypeInfo& field, const std::string& path) {
  if (componentName) {
    std::string p = JsonPointerKey(path, "component");
    if (!componentName->is_string()) Fail(p, "expected a component type name, found " + DescribeJson(*componentName));
    const std::string& name = componentName->get_ref<const std::string&>();
    auto type = ComponentTypeByName(name);
    if (!type) Fail(p, "unknown component type \"" + name + "\"");
    for (const auto& c : g.components()) {
      if (!c->alive() || std::type_index(typeid(*c)) != *type) continue;
      if (!field.accepts(c.get())) Fail(path, "expected " + field.name + ", found the " + name + " of \"" + g.name + "\"");
      return c.get();
    }
    Fail(p, "\"" + g.name + "\" has no " + name);
  }
  if (field.accepts(&g)) return &g;
  // Collected only for the message below: if no component suits, the reader sees what the object
  // does have.
  std::string has;
  for (const auto& c : g.components()) {
    if (!c->alive()) continue;
    if (field.accepts(c.get())) return c.get();
    std::string name = ComponentTypeName(*c);
    has += (has.empty() ? "" : ", ") + (name.empty() ? ReadableTypeName(typeid(*c)) : name);
  }
  Fail(path, "expected " + field.name + ", found \"" + g.name + "\", which has none (it has " + has + ")");
}
