// A node's life: growing, halved, dead, growing again; and the one-way switch to the warm look.
#include "player/ResourceComponent.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/tween/ModelTweens.h"
#include "engine/tween/Shortcuts.h"
#include "util/My.h"

void ResourceComponent::PreStart(float health, int32_t count, float ressurectTime, float ressurectTimeHot) {
  startScale = transform().localScale();
  resourcesCount = resourcesCountMax = count;
  this->health = healthMax = health;
  this->ressurectTime = ressurectTime;
  this->ressurectTimeHot = ressurectTimeHot;
}

bool ResourceComponent::Available() const { return !dead && (!hotOnly || hot); }

int32_t ResourceComponent::Damage(float damage) {
  health -= damage;
  PlayGatherEffect();
  if (halfed) {
    if (health > 0) return 0;
    Death();
    return std::exchange(resourcesCount, 0);
  }
  if (health > healthMax * 0.5f) return 0;
  std::vector<Ref<GameObject>>& pieces = CurrentParts();
  if (pieces.empty()) {
    Log::Error("ResourceComponent on '{}': its {} list is empty, so its half-health step cannot "
               "be shown; give the node at least one model piece there",
               gameObject().name, hot ? "partsHot" : "parts");
  } else if (pieces.back()) {
    pieces.back()->SetActive(false);
  }
  int32_t given = static_cast<int32_t>(std::floor(static_cast<float>(resourcesCount) * 0.5f));
  resourcesCount -= given;
  halfed = true;
  return given;
}

void ResourceComponent::Death() {
  dead = true;
  ShowParts(CurrentParts(), false);
  if (collider) collider->SetEnabled(false);
  float delay = hot ? ressurectTimeHot : ressurectTime;
  // The respawn belongs to the node, whoever struck the last blow.
  My::Wait(*this, delay, [this] { Ressurect(); });
}

void ResourceComponent::Ressurect() {
  if (!dead) return;
  halfed = false;
  dead = false;
  ShowParts(CurrentParts(), true);
  // NOTE: the collider comes back on, so every character still in reach touches the node anew.
  if (collider) collider->SetEnabled(true);
  health = healthMax;
  resourcesCount = resourcesCountMax;
}

void ResourceComponent::SetHot() {
  if (hot) return;
  hot = true;
  ShowParts(parts, false);
  ShowParts(partsHot, true);
  dead = true;
  Ressurect();
  Transform& t = transform();
  t.SetLocalScale(glm::vec3(0.0f));
  const glm::vec3 scale = startScale;
  DOScale(t, scale * 1.25f, 0.25f).OnComplete([&t, scale] { DOScale(t, scale, 0.25f); });
}

void ResourceComponent::PlayGatherEffect() {
  if (effect) effect->Play();
  if (puff && !hot) puff->Play();  // the warm look carries no snow
  // The models rock, not the pieces' transforms: the trunk's solid collider stays put.
  for (Ref<GameObject>& piece : CurrentParts()) {
    if (!piece) continue;
    for (Model* model : piece->GetComponents<Model>()) {
      // A shake still running first settles, so that the parts never drift from their pose.
      DOKill(*model, true);
      DOPunchPartsRotation(*model, {shakeDegrees, 0.0f, shakeDegrees * 0.6f}, kShakeTime, 5, 0.6f);
    }
  }
}

void ResourceComponent::ShowParts(std::vector<Ref<GameObject>>& pieces, bool show) {
  for (Ref<GameObject>& piece : pieces)
    if (piece) piece->SetActive(show);
}

void ResourceComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("hotOnly", hotOnly);
  f("dist", dist);
  f("targeted", targeted);
  f("hot", hot);
  f("dead", dead);
  // NOTE: a component entry of a content file keeps "type" for its class name, so the resource
  // type is stored under "resourceType".
  f("resourceType", type);
  f("parts", parts);
  f("partsHot", partsHot);
  f("collider", collider);
  f("effect", effect);
  f("puff", puff);
  f("shakeDegrees", shakeDegrees);
  f("health", health);
  f("resourcesCount", resourcesCount);
  f("healthMax", healthMax);
  f("halfed", halfed);
  f("resourcesCountMax", resourcesCountMax);
  f("ressurectTime", ressurectTime);
  f("ressurectTimeHot", ressurectTimeHot);
  f("startScale", startScale);
}
