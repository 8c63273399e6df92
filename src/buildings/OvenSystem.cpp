// The oven's start-up (its saved loaves back on the tray), the transfers while the player
// stands in its zone, the baking and the chimney smoke.
#include "buildings/OvenSystem.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "buildings/OvenComponent.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "player/BagCapacity.h"
#include "player/DroppedResourceComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerReach.h"
#include "player/StorageComponent.h"
#include "player/TriggerListenerComponent.h"
#include "util/My.h"

namespace {

constexpr float kBakedSpacing = 0.3f;  // the layout of a freshly baked loaf on the tray

DroppedResourceComponent* Template(GameData& game, ResourceType type) {
  auto found = game.dictTypeDropped.find(type);
  return found == game.dictTypeDropped.end() ? nullptr : found->second.get();
}

// A loaf on the tray is scenery until it flies to the player: it takes no contacts.
void LayOnTray(DroppedResourceComponent& loaf) {
  if (loaf.collider) loaf.collider->SetEnabled(false);
}

}  // namespace

void OvenSystem::OnInit() {
  oven = engine().scene().FindObjectOfType<OvenComponent>(true);
  if (!oven) {
    Log::Error("OvenSystem on '{}': the level has no OvenComponent; no bread can be baked", gameObject().name);
    return;
  }
  oven->PreStart();
  Expect(oven->breadsPoint != nullptr, *oven, "breadsPoint (the tray) is not set; loaves are laid on the oven itself");
  if (Expect(oven->smoke != nullptr, *oven, "smoke is not set; the oven bakes without smoke")) {
    startemission = oven->smoke->emissionRate;
    oven->smoke->emissionRate = 0.0f;  // idle until the first wheat is sent
  }
  for (ResourceType type : {ResourceType::wheat, ResourceType::bread})
    if (!Template(*game, type))
      Log::Error("OvenSystem: GameConfig.droppedResources has no template of type {}; the oven's {} is not shown",
                 EnumName(type), type == ResourceType::wheat ? "incoming wheat" : "bread");

  if (TriggerListenerComponent* reach = PlayerReach(*game, *this, "the oven cannot be fed")) {
    TriggerListenerComponent& toucher = *reach;
    toucher.TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
    toucher.TriggerExitEvent.AddListener(*this, [this](Transform& target) { UnTouched(target); });
  }
  RebuildTray();
}

void OvenSystem::RebuildTray() {
  if (player->ovenBread < 0) {
    Log::Error("OvenSystem: the save holds {} loaves at the oven; a count below 0 is read as none",
               player->ovenBread);
    player->ovenBread = 0;
  }
  DroppedResourceComponent* bread = Template(*game, ResourceType::bread);
  if (!bread) return;
  const int32_t shown = std::min(player->ovenBread, kMaxLoavesShown);
  if (shown < player->ovenBread)
    Log::Warning("OvenSystem: the save holds {} loaves at the oven; only {} are shown, all can be taken",
                 player->ovenBread, shown);
  // NOTE: a saved pile is laid out with the storage's spacing, a freshly baked loaf with 0.3;
  // the two agree while the storage keeps its default.
  const glm::vec3 spacing = game->storage ? game->storage->offset : glm::vec3(kBakedSpacing);
  Transform& tray = oven->Tray();
  for (int32_t k = 0; k < shown; ++k) {
    DroppedResourceComponent& loaf = engine().Instantiate(*bread, &tray);
    loaf.transform().SetPosition(tray.position() + My::RowColumn(k, 2, 2, spacing));
    loaf.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    LayOnTray(loaf);
    oven->reses.emplace_back(loaf);
  }
}

void OvenSystem::Touched(Transform& target) {
  if (oven && &target == &oven->transform()) touched = true;
}

void OvenSystem::UnTouched(Transform& target) {
  if (oven && &target == &oven->transform()) touched = false;
}

void OvenSystem::AddWheat() { wheatCount += 1; }

void OvenSystem::OnUpdate() {
  if (!oven) return;
  const float dt = engine().time().deltaTime();
  workTimer -= dt;
  flyResTimer -= dt;
  if (touched) {
    if (flyResTimer < 0.0f && player->Stock(ResourceType::wheat) > 0) SendWheat();
    // A tick that sent wheat has reset the timer, so the bag is emptied of wheat first.
    if (flyResTimer <= 0.0f && player->ovenBread > 0 && BagHasRoom(*playerConfig, *player)) GiveBread();
  }
  if (wheatCount > 0 && workTimer < 0.0f) Bake();
  if (oven->smoke) oven->smoke->emissionRate = workTimer > 0.0f ? startemission : 0.0f;
}

void OvenSystem::SendWheat() {
  flyResTimer = flyResTime;
  player->reses[ResourceType::wheat] -= 1;
  if (workTimer < 0.0f) workTimer = workTime;  // the oven starts as soon as wheat is on its way
  engine().System<Audio>().Play(SoundEffect::Payment);
  DroppedResourceComponent* wheat = Template(*game, ResourceType::wheat);
  if (!wheat) {
    AddWheat();  // reported at start-up: it lands at once, unseen
    return;
  }
  const glm::vec3 to = oven->transform().position();
  const glm::vec3 from = game->Player ? game->Player->transform().position() : to;
  Ref<OvenSystem> self(*this);
  engine().Instantiate(*wheat).FlyToCampFire(from, to, [self] {
    if (self) self->AddWheat();
  });
}

void OvenSystem::GiveBread() {
  flyResTimer = flyResTime;
  player->ovenBread -= 1;
  player->reses[ResourceType::bread] += 1;
  engine().System<Audio>().Play(SoundEffect::PickUp);
  std::vector<Ref<DroppedResourceComponent>>& loaves = oven->reses;
  std::erase_if(loaves, [](const Ref<DroppedResourceComponent>& loaf) { return !loaf; });
  // Without a loaf to show (no bread template, or more saved than shown) the bread still comes.
  if (loaves.empty() || !game->Player) return;
  DroppedResourceComponent& loaf = *loaves.back();
  loaves.pop_back();
  loaf.FlyToPlayer(game->Player->transform(), *game, true);
}

void OvenSystem::Bake() {
  wheatCount -= 1;
  workTimer = workTime;
  player->ovenBread += 1;
  DroppedResourceComponent* bread = Template(*game, ResourceType::bread);
  if (!bread) return;
  Transform& tray = oven->Tray();
  DroppedResourceComponent& loaf = engine().Instantiate(*bread, &tray);
  // Counted after the copy is in, so loaves flying off have made room and the top slot is reused.
  const int32_t slot = static_cast<int32_t>(tray.childCount()) - 1;
  loaf.transform().SetLocalPosition(My::RowColumn(slot, 2, 2, glm::vec3(kBakedSpacing)));
  oven->reses.emplace_back(loaf);
  LayOnTray(loaf);
}

void OvenSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("flyResTime", flyResTime);
  f("workTime", workTime);
  f("wheatCount", wheatCount);
  f("oven", oven);
  f("flyResTimer", flyResTimer);
  f("touched", touched);
  f("workTimer", workTimer);
  f("startemission", startemission);
}
