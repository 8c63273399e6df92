// Loading, preparing and rewriting one level template.
#include "app/PrepareLevel.h"

#include <algorithm>
#include <cctype>

#include <glm/geometric.hpp>

#include "buildings/CampfireComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/PosChecker.h"
#include "data/CampFireConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SetupCheck.h"
#include "engine/content/Content.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/ResourceComponent.h"
#include "player/TriggerListenerComponent.h"
#include "util/My.h"
#include "world/LevelComponent.h"

namespace {
// A level name is one file name of content/levels: no folders, no way out of the content root.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

// Lays out the house (HouseComponent::Calculate), collects the level's lists, measures each
// node's dist to the house's feeding zone, hides the warm models of the nodes, scatters the
// scale and heading of outdoor objects not marked `fix` (random draws from the engine's seeded
// source, so a seed gives one result), orders the nodes by dist and leaves every campfire cold.
void CalculateLevel(LevelComponent& root) {
  GameObject& levelObject = root.gameObject();
  // The house's layout first: it decides where its feeding zone, the nodes' reference, is.
  HouseComponent* house = levelObject.GetComponentInChildren<HouseComponent>(true);
  if (house) house->Calculate();
  else Log::Error("LevelComponent on '{}': the level has no house; every node's dist stays 0", levelObject.name);
  const Transform* toucher = house && house->toucher ? &house->toucher->transform() : nullptr;
  if (house && !toucher) Expect(false, *house, "'toucher' is not set; every node's dist stays 0");

  root.enviroments = levelObject.GetComponentsInChildren<OutsideEnviromentComponent>(true);
  root.reses = levelObject.GetComponentsInChildren<ResourceComponent>(false);

  for (ResourceComponent* node : root.reses) {
    if (toucher) node->dist = glm::distance(node->transform().position(), toucher->position());
    for (const Ref<GameObject>& part : node->partsHot)
      if (part) part->SetActive(false);
  }

  ResetPosCheckers(levelObject);

  for (OutsideEnviromentComponent* env : root.enviroments) {
    if (env->fix) continue;
    Transform& t = env->transform();
    t.SetLocalScale(glm::vec3(My::Ran(0.8f, 1.25f)));
    const glm::vec3 euler = t.localEulerAngles();
    t.SetLocalEulerAngles({euler.x, My::Ran(0.0f, 360.0f), euler.z});
  }

  std::stable_sort(root.reses.begin(), root.reses.end(),
                   [](const ResourceComponent* a, const ResourceComponent* b) { return a->dist < b->dist; });

  // The template carries every campfire cold: the saved levels grow back at load.
  for (CampfireComponent* fire : levelObject.GetComponentsInChildren<CampfireComponent>(true)) {
    fire->radius = 0.0f;
    if (fire->collider) fire->collider->transform().SetLocalScale(glm::vec3(0.0f));
    if (fire->posChecker && fire->config) fire->posChecker->Set(0.0f, fire->config->number);
  }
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
    CalculateLevel(*root);
    content.SaveTemplate(level, path);
  } catch (const ContentError& error) {
    Log::Error("--prepare-level: {}", error.what());
    return 2;
  }
  Log::Info("--prepare-level: prepared {}", path);
  return 0;
}
