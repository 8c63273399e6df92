// Content: the game's authored data (content/): scenes, templates and assets read from JSON,
// checked at load, cached, and written back by authoring commands. Reach it as
// `engine.System<Content>()`; give it the content folder once with SetRoot.
//
// File format (paths are relative to the content folder, "/"-separated):
//
//   Scene file     {"objects": [ object, ... ]}
//   Template file  one object: the template's root
//   Asset file     {"type": "RegisteredAssetName", "<field>": value, ...}
//
//   object         {"name": "Door", "id": "door", "tag": "Untagged", "active": true,
//                   "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//                   "components": [ {"type": "RegisteredName", "enabled": true, "<field>": value} ],
//                   "children": [ object, ... ]}
//                  Only "name" is required. "id" is unique in its file. Placement is local, rotation
//                  in Euler degrees (EulerDegrees in Transform.h). The Transform is not listed in
//                  "components".
//   instance       {"template": "templates/Tree.json", "name", "id", "tag", "active", "position",
//                   "rotation", "scale" (each optional, replacing the template root's),
//                   "override": [ override, ... ]}
//                  A copy of the template's tree, part of this file (references may point into it by
//                  path). An override is either
//                    {"type": "ResourceComponent", "object": "Child/Path", "enabled": b, "<field>": v}
//                  (the first component of that type on the instance root, or on the descendant
//                  "object" names), or
//                    {"object": "Child/Path", "id", "active", "tag", "position", "rotation", "scale"}
//                  (a descendant's own settings; "id" lets this file refer to it by id).
//
//   Field values   bool; integer (1.5 is not an integer); number ("nan", "inf", "-inf" allowed);
//                  string; vec2/3/4 as arrays (vec4 also "#RRGGBB" or "#RRGGBBAA"); quaternion as
//                  [x, y, z] Euler degrees; enum by value name; list as array; map as an object keyed
//                  by the key's name (enum name, string, or integer as text); record as object;
//                  shared record as object or null. Unknown keys are errors; missing fields keep
//                  their C++ defaults. A number out of its field's range is an error, and so is
//                  a placement ("position", "rotation", "scale") that is not finite.
//   Text           UTF-8 JSON without NUL bytes; each key once per object; objects and arrays
//                  nest at most kMaxContentNesting (ContentFiles.h) deep.
//   References     (T* and Ref<T> fields) null; {"ref": "idOrPath"} an object of the same file, by id
//                  or by a "/"-separated path of names from the file's roots (a template's root is
//                  the path's first name), optionally with "component": "TypeName";
//                  {"asset": "config/X.json"}; {"template": "templates/X.json"} (its root), optionally
//                  with "ref": an id of that file or a path below its root, and "component".
//                  A field of a component type takes the first component of the object it accepts;
//                  GameObject and Transform fields take the object and its transform.
//                  References resolve once all objects of a file exist, so they may point forward.
//
// The writer emits the same format, canonically: fields equal to the class's defaults are left
// out, records are written in full, angles are rounded to 0.001 degree in [0, 360), a referenced
// object is named by its id (ids read from the file are kept), else by its path, else by an id
// made from its name; an object loaded as a template instance is written as one, with overrides
// for what differs from the template, unless its structure changed (then it is written in full).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "engine/Engine.h"
#include "engine/content/ContentError.h"

struct ContentState;

class Content final : public EngineSystem {
 public:
  explicit Content(Engine& engine);
  ~Content() override;

  // The content folder. Set it once, before anything is loaded.
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const;

  // Builds the scene file's objects into engine.scene(); they wake together at the end (by
  // execution order). On an error nothing of the file stays in the scene.
  void LoadScene(const std::string& relativePath);
  // The same for scene text given here rather than read from the file `relativePath` (which
  // names it in messages and resolves its references). Any bytes end in objects or a ContentError.
  void LoadSceneText(const std::string& relativePath, std::string_view text);
  // For EngineSettings::sceneLoader: loads "scenes/<index>.json" through the engine's Content.
  static std::function<void(Engine&, int)> SceneLoader();

  // A template's root, loaded once. Its objects live in a template store: they never run
  // callbacks and are never found by scene queries; copy them with engine.Instantiate.
  GameObject& Template(const std::string& relativePath);
  // Whether a template file exists (for look-ups by name such as "levels/Level_3.json").
  bool HasTemplate(const std::string& relativePath) const;

  // An asset (an Object of a class registered with TypeRegistry::AddAssetType), loaded once and
  // owned here. The typed form checks the asset's class.
  Object& Asset(const std::string& relativePath);
  template <class T>
  T& Asset(const std::string& relativePath);

  // The content path a loaded asset or template root came from; empty for anything else.
  std::string PathOf(const Object& object) const;

  // The template file of `root` and its subtree. Deterministic; loading what it writes gives the
  // same objects and fields, and writing an unchanged template gives the JSON it was read from
  // (when that file was in the canonical form above).
  nlohmann::json WriteTemplate(const GameObject& root);
  // Writes WriteTemplate(root) to the file (replacing it; a loaded copy is not reloaded).
  void SaveTemplate(const GameObject& root, const std::string& relativePath);

  // A readable listing of an object's reflected fields; a GameObject lists its subtree with
  // its components.
  std::string Dump(Object& object);

 private:
  friend class FileBuilder;
  friend class TemplateWriter;

  std::string CheckedPath(const std::string& relativePath) const;
  void BuildScene(const std::string& path, const nlohmann::json& document);
  GameObject& LoadTemplate(const std::string& path);
  // A template to copy into another file: complete, and not the one being built.
  GameObject& TemplateToCopy(const std::string& path, const std::string& file, const std::string& jsonPath);
  [[noreturn]] void WrongAssetType(const std::string& relativePath, const std::type_info& expected,
                                   const Object& found) const;

  Engine& engine_;
  std::unique_ptr<ContentState> state_;
};

template <class T>
T& Content::Asset(const std::string& relativePath) {
  Object& asset = Asset(relativePath);
  T* typed = dynamic_cast<T*>(&asset);
  if (!typed) WrongAssetType(relativePath, typeid(T), asset);
  return *typed;
}
