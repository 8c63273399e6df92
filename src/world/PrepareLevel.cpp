// Loading, preparing and rewriting one level template.
#include "world/PrepareLevel.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/content/Content.h"
#include "world/LevelComponent.h"

namespace {
// A level name is one file name of content/levels: no folders, no way out of the content root.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}
}  // namespace

int PrepareLevel(Engine& engine, const std::string& name) {
  if (!IsPlainName(name)) {
    Log::Error("--prepare-level: '{}' is not a level name (letters, digits, '_', '-', '.'; for example Level_1)",
               name);
    return 2;
  }
  const std::string path = "levels/" + name + ".json";
  Content& content = engine.System<Content>();
  if (!content.HasTemplate(path)) {
    Log::Error("--prepare-level: there is no level template '{}' in {}", path, content.root().string());
    return 2;
  }
  try {
    // NOTE: the template itself is prepared, not a scene copy of it: only the loaded template
    // knows which of its objects are instances of other templates and which ids the file
    // gave, so only it writes back in the file's own shape. Its objects never run callbacks.
    GameObject& level = content.Template(path);
    auto* root = level.GetComponent<LevelComponent>();
    if (!root) {
      Log::Error("--prepare-level: {}: the template's root has no LevelComponent", path);
      return 2;
    }
    root->Calculate();
    content.SaveTemplate(level, path);
  } catch (const ContentError& error) {
    Log::Error("--prepare-level: {}", error.what());
    return 2;
  }
  Log::Info("--prepare-level: prepared {}", path);
  return 0;
}
