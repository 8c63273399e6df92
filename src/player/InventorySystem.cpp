// Picking items up into the bag, one per contact; the full-bag cue; the counters.
#include "player/InventorySystem.h"

#include <string>

#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/tween/Shortcuts.h"
#include "player/BagCapacity.h"
#include "player/DroppedResourceComponent.h"
#include "player/FloatingTextComponent.h"
#include "player/InventoryScreen.h"
#include "player/PlayerComponent.h"
#include "player/PlayerReach.h"
#include "player/TriggerListenerComponent.h"

void InventorySystem::OnInit() {
  screen = engine().scene().FindObjectOfType<InventoryScreen>(true);
  if (!screen) Log::Error("InventorySystem on '{}': the scene has no InventoryScreen; the bag has no counters", gameObject().name);
  if (TriggerListenerComponent* reach = PlayerReach(*game, *this, "nothing can be picked up")) {
    reach->TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
  }
  ExpectSet(*this, floatinTextPrefab) && ExpectSet(*this, parent);
  if (screen && screen->frameText) screen->frameText->SetLocalScale(glm::vec3(0.0f));
}

void InventorySystem::Touched(Transform& target) {
  DroppedResourceComponent* found = game->dictTransDropped.Find(&target);
  if (!found || !game->Player) return;
  DroppedResourceComponent& item = *found;
  if (!BagHasRoom(*playerConfig, *player)) {
    bagFullTimer = 2.0f;
    return;
  }
  // Counted from the moment the flight starts, so a second item touched in the same step
  // already sees the fuller bag.
  item.FlyToPlayer(game->Player->transform(), *game, true);
  player->reses[item.type] += 1;
  engine().System<Audio>().Play(SoundEffect::PickUp);
  RequestSave();
  if (!floatinTextPrefab || !parent) return;
  FloatingTextComponent& text = engine().Instantiate(*floatinTextPrefab, parent.get());
  text.PreStart("+1 <sprite=" + std::to_string(item.resTextIndex) + ">");
}

void InventorySystem::OnUpdate() {
  if (screen) screen->Upd(config, *player, *playerConfig);
  bagFullTimer -= engine().time().deltaTime();
  if (bagFullTimer > 0 && !bagFullShow) ShowBagFull(true);
  else if (bagFullTimer <= 0 && bagFullShow) ShowBagFull(false);
}

void InventorySystem::ShowBagFull(bool show) {
  bagFullShow = show;
  if (!screen || !screen->frameText) return;
  Transform& cue = *screen->frameText;
  DOKill(cue);
  DOScale(cue, show ? 1.0f : 0.0f, 0.5f);
}

void InventorySystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f.Required("floatinTextPrefab", floatinTextPrefab, "pick-ups show no \"+1\" text");
  f.Required("parent", parent, "pick-ups show no \"+1\" text");
  f("screen", screen);
  f("bagFullTimer", bagFullTimer);
  f("bagFullShow", bagFullShow);
}
