// Traders: their map and relays, the trade screen's opening and the side arrow's switch.
#include "economy/TraderSystem.h"

#include "data/PlayerData.h"
#include "player/BagCapacity.h"

void TraderSystem::OnInit() {
  screen = engine().scene().FindObjectOfType<TraderScreen>(true);
  if (screen) screen->PreStart(*player, *trader, *game);
  else Log::Error("TraderSystem on '{}': the scene has no TraderScreen; nothing can be sold. Add it to the canvas", gameObject().name);
  const Names names{"TraderComponent", "GameData.dictTransTrader", "the player cannot trade there", "trader",
                    "the trader's side arrow"};
  BindStands(names);
  BindSideArrow(names);
}

void TraderSystem::OnUpdate() {
  if (!screen || !screen->sideArrow) return;
  // A missing capacity row was logged where the bag refuses items; the arrow stays off.
  std::optional<float> capacity = BagCapacity(*playerConfig, *player);
  // Reaching the capacity is enough: with room for 20, the arrow is on at 20 and off at 19. A sale
  // that frees space switches it off at the next update.
  screen->sideArrow->work = capacity && player->ResesCount() >= *capacity;
}
