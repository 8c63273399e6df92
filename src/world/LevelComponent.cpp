// The level root's set-up and the level tool's preparation.
#include "world/LevelComponent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "buildings/CampfireComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/PosChecker.h"
#include "data/CampFireConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/ResourceComponent.h"
#include "player/TriggerListenerComponent.h"
#include "util/My.h"

namespace {
// Every active position checker below the level publishes its campfire with no thawed circle.
void ResetPosCheckers(GameObject& level) {
  for (PosChecker* checker : level.GetComponentsInChildren<PosChecker>(false)) checker->ReSet();
}
}  // namespace

LevelComponent& LevelComponent::PreStart() {
  ResetPosCheckers(gameObject());
  return *this;
}

void LevelComponent::Calculate() {
  // The house's layout first: it decides where its feeding zone, the nodes' reference, is.
  HouseComponent* house = gameObject().GetComponentInChildren<HouseComponent>(true);
  if (house) house->Calculate();
  else Log::Error("LevelComponent on '{}': the level has no house; every node's dist stays 0", gameObject().name);
  const Transform* toucher = house && house->toucher ? &house->toucher->transform() : nullptr;
  if (house && !toucher)
    Log::Error("HouseComponent on '{}': 'toucher' is not set; every node's dist stays 0", house->gameObject().name);

  enviroments = gameObject().GetComponentsInChildren<OutsideEnviromentComponent>(true);
  reses = gameObject().GetComponentsInChildren<ResourceComponent>(false);

  for (ResourceComponent* node : reses) {
    if (toucher) node->dist = glm::distance(node->transform().position(), toucher->position());
    for (const Ref<GameObject>& part : node->partsHot)
      if (part) part->SetActive(false);
  }

  ResetPosCheckers(gameObject());

  for (OutsideEnviromentComponent* env : enviroments) {
    if (env->fix) continue;
    Transform& t = env->transform();
    t.SetLocalScale(glm::vec3(My::Ran(0.8f, 1.25f)));
    const glm::vec3 euler = t.localEulerAngles();
    t.SetLocalEulerAngles({euler.x, My::Ran(0.0f, 360.0f), euler.z});
  }

  std::stable_sort(reses.begin(), reses.end(),
                   [](const ResourceComponent* a, const ResourceComponent* b) { return a->dist < b->dist; });

  // The template carries every campfire cold: the saved levels grow back at load.
  for (CampfireComponent* fire : gameObject().GetComponentsInChildren<CampfireComponent>(true)) {
    fire->radius = 0.0f;
    if (fire->collider) fire->collider->transform().SetLocalScale(glm::vec3(0.0f));
    if (fire->posChecker && fire->config) fire->posChecker->Set(0.0f, fire->config->number);
  }
}

void LevelComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("enviroments", enviroments);
  f("reses", reses);
}
