// Traders: their map and relays, the trade screen's opening and the side arrow's switch.
#include "economy/TraderSystem.h"

#include "data/GameData.h"
#include "data/PlayerData.h"
#include "buildings/TraderComponent.h"
#include "economy/TraderScreen.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "player/BagCapacity.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"
#include "ui/SideArrowScreen.h"
#include "world/CameraPointComponent.h"

void TraderSystem::OnInit() {
  Scene& scene = engine().scene();
  screen = scene.FindObjectOfType<TraderScreen>(true);
  if (screen) screen->PreStart(*player, *trader, *game);
  else Log::Error("TraderSystem on '{}': the scene has no TraderScreen; nothing can be sold. Add it to the canvas", gameObject().name);

  game->traderHouse.clear();
  for (TraderComponent* stand : scene.FindObjectsOfType<TraderComponent>(true)) {
    game->traderHouse.push_back(stand);
    if (!game->dictTransTrader.Add(stand->transform(), *stand))
      Log::Error("TraderComponent on '{}' is listed twice in GameData.dictTransTrader", stand->gameObject().name);
    if (!stand->toucher) {
      Log::Error("TraderComponent on '{}': toucher (its contact relay) is not set; the player cannot trade there",
                 stand->gameObject().name);
      continue;
    }
    stand->toucher->TriggerEnterEvent2.AddListener(*this, [this](Transform& target, Transform& at) { Touched(target, at); });
    stand->toucher->TriggerExitEvent.AddListener(*this, [this](Transform& target) { UnTouched(target); });
  }
  if (game->traderHouse.empty()) Log::Error("TraderSystem on '{}': the level has no trader", gameObject().name);

  if (!screen || !screen->sideArrow) return;
  Camera* camera = game->cam ? game->cam->camera.get() : nullptr;
  Transform* centre = game->Player ? &game->Player->transform() : nullptr;
  Transform* first = game->traderHouse.empty() ? nullptr : &game->traderHouse.front()->transform();
  if (!camera || !centre) Log::Error("TraderSystem on '{}': the game camera or the player is missing; the trader's side arrow stays hidden", gameObject().name);
  screen->sideArrow->PreStart(camera, centre, first);
}

bool TraderSystem::IsPlayer(const Transform& target) const {
  return game->Player && &game->Player->transform() == &target;
}

void TraderSystem::Touched(Transform& target, Transform& at) {
  if (!IsPlayer(target) || !screen) return;
  TraderComponent* stand = game->dictTransTrader.Find(&at);
  if (stand && stand->hot) screen->Show();
}

void TraderSystem::UnTouched(Transform& target) {
  if (IsPlayer(target) && screen) screen->Hide();
}

void TraderSystem::OnUpdate() {
  if (!screen || !screen->sideArrow) return;
  // A missing capacity row was logged where the bag refuses items; the arrow stays off.
  std::optional<float> capacity = BagCapacity(*playerConfig, *player);
  screen->sideArrow->work = capacity && player->ResesCount() >= *capacity;
}

void TraderSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("screen", screen);
}
