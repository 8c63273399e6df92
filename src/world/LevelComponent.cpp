// The level root's set-up and the level tool's preparation.
#include "world/LevelComponent.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/ResourceComponent.h"
#include "util/My.h"

LevelComponent& LevelComponent::PreStart() {
  // The campfires' position checkers are reset here (PosChecker.ReSet) once they exist.
  return *this;
}

void LevelComponent::Calculate() {
  enviroments = gameObject().GetComponentsInChildren<OutsideEnviromentComponent>(true);
  reses = gameObject().GetComponentsInChildren<ResourceComponent>(false);

  // Each node's dist to the house's contact area is measured here once HouseComponent exists.
  for (ResourceComponent* node : reses)
    for (const Ref<GameObject>& part : node->partsHot)
      if (part) part->SetActive(false);

  // The campfires' position checkers are reset here (PosChecker.ReSet) once they exist.

  for (OutsideEnviromentComponent* env : enviroments) {
    if (env->fix) continue;
    Transform& t = env->transform();
    t.SetLocalScale(glm::vec3(My::Ran(0.8f, 1.25f)));
    const glm::vec3 euler = t.localEulerAngles();
    t.SetLocalEulerAngles({euler.x, My::Ran(0.0f, 360.0f), euler.z});
  }

  std::stable_sort(reses.begin(), reses.end(),
                   [](const ResourceComponent* a, const ResourceComponent* b) { return a->dist < b->dist; });

  // Each campfire's warm radius and warm-area scale go to 0 and its position checker is set
  // (PosChecker.Set(0, config.number)) here once campfires exist.
}

void LevelComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("enviroments", enviroments);
  f("reses", reses);
}
