// Content: loading, caching and the public entry points (see Content.h).
#include "engine/content/Content.h"

#include <cassert>
#include <system_error>

#include "engine/TypeRegistry.h"
#include "engine/content/ContentFiles.h"
#include "engine/content/ContentState.h"
#include "engine/content/FileBuilder.h"
#include "engine/content/TemplateWriter.h"

using json = nlohmann::json;

// `engine_` is a plain reference, so the engine has to outlive this system. The state is built
// here because Content.h only forward-declares ContentState.
Content::Content(Engine& engine) : engine_(engine), state_(std::make_unique<ContentState>(engine)) {}

// Defaulted in this file because unique_ptr can delete ContentState only where the type is
// complete.
Content::~Content() = default;

void Content::SetRoot(std::filesystem::path root) {
  // The caches are keyed by paths relative to the root, so changing it after a load would mix
  // files of two folders under the same keys. As an assert, the check disappears in NDEBUG builds.
  assert(state_->templates.empty() && state_->assets.empty() && "set the content folder before loading from it");
  state_->root = std::move(root);
}

const std::filesystem::path& Content::root() const { return state_->root; }

// The normal spelling doubles as the cache key: "levels/./A.json" and "levels/A.json" must reach
// the same entry.
std::string Content::CheckedPath(const std::string& relativePath) const {
  auto normal = NormalContentPath(relativePath);
  if (!normal) throw ContentError(relativePath, "", "not a path inside the content folder");
  return *normal;
}

// ---- scenes ---------------------------------------------------------------------------------

void Content::LoadScene(const std::string& relativePath) {
  const std::string path = CheckedPath(relativePath);
  BuildScene(path, ReadContentJson(state_->root, path));
}

void Content::LoadSceneText(const std::string& relativePath, std::string_view text) {
  const std::string path = CheckedPath(relativePath);
  // The file need not exist, as the text is parsed directly and `path` only names it.
  BuildScene(path, ParseContentJson(text, path));
}

void Content::BuildScene(const std::string& path, const json& document) {
  // Objects of earlier scenes may be gone by now. ObjectNotes::Find already ignores their notes,
  // so pruning only keeps the two maps from growing with each scene.
  state_->ids.Prune();
  state_->instanceOf.Prune();

  // Closes the batch on return and on a throw alike. It is declared outside the try block, so on
  // an error the catch block destroys the objects first and the batch ends after that.
  struct BatchGuard {
    Engine& engine;
    ~BatchGuard() { engine.EndBatch(); }
  };
  engine_.BeginBatch();
  BatchGuard guard{engine_};
  FileBuilder builder(*this, *state_, path, &engine_.scene());
  try {
    builder.BuildScene(document);
  } catch (...) {
    // Nothing has woken yet (the batch is open): the half-built objects go without callbacks.
    for (GameObject* root : builder.roots())
      if (root->alive()) engine_.DestroyImmediate(*root);
    throw;
  }
}

std::function<void(Engine&, int)> Content::SceneLoader() {
  // Captures nothing: the Content is looked up in the engine passed at the call. Index 3 loads
  // "scenes/3.json".
  return [](Engine& engine, int index) {
    engine.System<Content>().LoadScene("scenes/" + std::to_string(index) + ".json");
  };
}

// ---- templates ------------------------------------------------------------------------------

GameObject& Content::Template(const std::string& relativePath) {
  std::string path = CheckedPath(relativePath);
  auto it = state_->templates.find(path);
  if (it == state_->templates.end()) return LoadTemplate(path);
  // LoadTemplate adds the entry before the root is created, so a null root means this template's
  // load is still under way. A root that exists but is not filled yet is handed out, which lets
  // templates refer to each other in a circle.
  if (!it->second.root)
    throw ContentError(path, "", "the template is needed by a file it refers to before its root object exists");
  return *it->second.root;
}

bool Content::HasTemplate(const std::string& relativePath) const {
  auto normal = NormalContentPath(relativePath);
  if (!normal) return false;
  // A cached entry counts without a look at the disk, even while it is still loading.
  if (state_->templates.count(*normal)) return true;
  std::error_code ec;
  // The error_code overload turns a missing or unreadable path into false instead of an exception.
  return std::filesystem::is_regular_file(state_->root / *normal, ec);
}

GameObject& Content::LoadTemplate(const std::string& path) {
  // Read before the entry is made, so a missing or malformed file leaves nothing in the cache.
  json document = ReadContentJson(state_->root, path);
  ContentState::TemplateEntry& entry = state_->templates[path];  // map nodes stay put while others load
  FileBuilder builder(*this, *state_, path, &state_->templateStore);
  // The ids go straight into the entry as objects are built, so a file loaded in the meantime can
  // already find them through FindInTemplate.
  builder.PublishIdsTo(&entry.ids);
  try {
    GameObject& root = builder.BuildTemplate(document, [&](GameObject& r) {
      entry.root = &r;
      state_->paths[&r] = path;
    });
    entry.includes = builder.includes();
    // Set only once all fields are filled; until then TemplateToCopy refuses the template.
    entry.complete = true;
    return root;
  } catch (...) {
    // The partial objects stay in the store (something may point at them) but are no longer
    // the template: a later request reads the file again.
    if (entry.root) state_->paths.erase(entry.root);
    // Erased last, because this destroys `entry`, which the line above still reads.
    state_->templates.erase(path);
    throw;
  }
}

GameObject& Content::TemplateToCopy(const std::string& path, const std::string& file, const std::string& jsonPath) {
  // Stricter than Template: a reference may point at a half-built root, but a copy of one would
  // lack objects or fields. If A holds an instance of A, the entry exists with `complete` false
  // and the load fails here instead of recursing.
  auto it = state_->templates.find(path);
  if (it != state_->templates.end() && !it->second.complete)
    throw ContentError(file, jsonPath, "template \"" + path + "\" includes itself (directly or through the files it refers to)");
  return Template(path);
}

// ---- assets ---------------------------------------------------------------------------------

Object& Content::Asset(const std::string& relativePath) {
  std::string path = CheckedPath(relativePath);
  // May return an asset whose fields are still being read, when two assets refer to each other.
  if (auto it = state_->assets.find(path); it != state_->assets.end()) return *it->second;

  json document = ReadContentJson(state_->root, path);
  if (!document.is_object())
    throw ContentError(path, "", "expected an asset {\"type\": ..., fields}, found " + DescribeJson(document));
  auto type = document.find("type");
  if (type == document.end() || !type->is_string())
    throw ContentError(path, "/type", "expected the asset's registered type name, found " +
                                          (type == document.end() ? std::string("nothing") : DescribeJson(*type)));
  const std::string& typeName = type->get_ref<const std::string&>();
  const RegisteredType* registered = TypeRegistry::Instance().Find(typeName);
  if (!registered) throw ContentError(path, "/type", "unknown asset type \"" + typeName + "\"");
  if (registered->isComponent)
    throw ContentError(path, "/type", "\"" + typeName + "\" is a component type, not an asset type");

  // Cached before its fields are read, so assets and templates may refer back to it.
  Object& asset = *(state_->assets[path] = registered->create());
  state_->paths[&asset] = path;
  try {
    // The null scene marks an asset file, which has no objects, so FileBuilder::Read refuses a
    // plain "ref" in it.
    FileBuilder builder(*this, *state_, path, nullptr);
    builder.FillAsset(asset, typeName, document);
  } catch (...) {
    state_->paths.erase(&asset);
    // Moved out before the entry is erased; erasing it with the pointer inside would delete the
    // object.
    state_->failedAssets.push_back(std::move(state_->assets[path]));
    state_->assets.erase(path);
    throw;
  }
  return asset;
}

void Content::WrongAssetType(const std::string& relativePath, const std::type_info& expected, const Object& found) const {
  const RegisteredType* want = TypeRegistry::Instance().Find(std::type_index(expected));
  throw ContentError(CheckedPath(relativePath), "/type",
                     "expected an asset of type " + (want ? want->name : ReadableTypeName(expected)) + ", found " +
                         TypeRegistry::Instance().NameOf(found));
}

std::string Content::PathOf(const Object& object) const {
  // Only assets and template roots are noted, so a child inside a template gives an empty string.
  auto it = state_->paths.find(&object);
  return it == state_->paths.end() ? std::string() : it->second;
}

// ---- writing --------------------------------------------------------------------------------

nlohmann::json Content::WriteTemplate(const GameObject& root) {
  return nlohmann::json(TemplateWriter(*state_, root, PathOf(root)).Write());
}

void Content::SaveTemplate(const GameObject& root, const std::string& relativePath) {
  std::string path = CheckedPath(relativePath);
  // The whole document is produced before the file is touched, so an exception in the writer
  // leaves the old file as it was. The ordered_json keeps the writer's key order, which the plain
  // json returned by WriteTemplate does not.
  nlohmann::ordered_json document = TemplateWriter(*state_, root, path).Write();
  WriteContentText(state_->root, path, document.dump(2) + "\n");
}
