// CharFreezingComponent: entering and leaving warm zones, and the freeze and thaw timers.
#include "player/CharFreezingComponent.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/graphics/Animator.h"
#include "engine/tween/Shortcuts.h"
#include "player/TriggerListenerComponent.h"

void CharFreezingComponent::PreStart(TriggerListenerComponent& trigger, GameData& gameData, Animator* animator) {
  anim = animator;
  game = &gameData;
  trigger.TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
  trigger.TriggerExitEvent.AddListener(*this, [this](Transform& target) { UnTouched(target); });
}

bool CharFreezingComponent::IsWarmZone(const Transform& target) const {
  return game && (game->dictColliderCampfire.Find(&target) != nullptr || IsHouse(target));
}

bool CharFreezingComponent::IsHouse(const Transform& target) const {
  // The house is only declared below the buildings: it is reached as the component it is.
  const Component* house = game ? game->house.As<Component>() : nullptr;
  return house && &house->transform() == &target;
}

void CharFreezingComponent::Touched(Transform& target) {
  const bool inside = std::any_of(campfires.begin(), campfires.end(), [&](const Ref<Transform>& t) { return t == &target; });
  if (IsHouse(target)) isInHouse = true;
  if (inside || !IsWarmZone(target)) return;
  campfires.emplace_back(&target);
  ScaleSnow(0.0f, 1.0f);  // at every zone entered, not only the first
}

void CharFreezingComponent::UnTouched(Transform& target) {
  // Zones destroyed meanwhile leave with the one left now.
  const size_t before = campfires.size();
  std::erase_if(campfires, [&](const Ref<Transform>& t) { return !t || t == &target; });
  if (campfires.size() != before && campfires.empty()) ScaleSnow(1.0f, 2.0f);
  if (IsHouse(target)) isInHouse = false;
}

void CharFreezingComponent::ScaleSnow(float scale, float duration) {
  for (Ref<Transform>& piece : snow) {
    if (!piece) continue;
    DOKill(*piece);
    DOScale(*piece, scale, duration);
  }
}

void CharFreezingComponent::Upd() {
  const float dt = engine().time().deltaTime();
  if (anim) anim->SetBool("Freezed", freezed);
  // A warm zone destroyed while the character stood in it ends its contact without an exit:
  // it must not keep the character warm.
  if (std::erase_if(campfires, [](const Ref<Transform>& t) { return !t; }) > 0 && campfires.empty()) ScaleSnow(1.0f, 2.0f);
  const bool warm = !campfires.empty();
  if (warm) freezeTimer = freezeTime;
  else freezeTimer -= dt;
  if (freezed) {
    if (!warm) unfreezingTimer = unfreezingTime;  // the thaw restarts in the cold
    else unfreezingTimer -= dt;
    if (unfreezingTimer <= 0.0f) freezed = false;
  }
  if (freezeTimer < 0.0f) {
    freezed = true;
    unfreezingTimer = unfreezingTime;
  }
}

void CharFreezingComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("campfires", campfires);
  f("snow", snow);
  f("freezed", freezed);
  f("freezeTime", freezeTime);
  f("freezeTimer", freezeTimer);
  f("unfreezingTime", unfreezingTime);
  f("unfreezingTimer", unfreezingTimer);
  f("isInHouse", isInHouse);
  f("anim", anim);
}
