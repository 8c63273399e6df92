// Binding the scene's campfires to the saved records and into GameData.
#include "buildings/BindCampFires.h"

#include <algorithm>

#include "buildings/CampfireComponent.h"
#include "data/CampFireConfig.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SetupCheck.h"
#include "player/TriggerListenerComponent.h"

namespace {

// Content mistakes that leave a campfire playable but wrong, reported once at load.
void CheckConfig(const CampfireComponent& fire, size_t campfireCount) {
  const CampFireConfig& config = *fire.config;
  const std::string& name = fire.gameObject().name;
  if (config.levels.size() != 4)
    Log::Error("CampFireConfig of '{}': 'levels' holds {} rows, 4 are expected; the fire stops at its last row",
               name, config.levels.size());
  // The sign is tested before the cast, so a negative value never turns into a huge unsigned
  // position. With 3 fires, 3 is accepted, 4 is reported, and 0 is reported because positions
  // start at 1.
  if (config.campfireReq == 0 || (config.campfireReq > 0 && static_cast<size_t>(config.campfireReq) > campfireCount))
    Log::Error("CampFireConfig of '{}': 'campfireReq' {} names no campfire (1 is the first, -1 none); the fire "
               "stays closed",
               name, config.campfireReq);
  for (size_t row = 0; row < config.levels.size(); ++row)
    if (config.levels[row].HasNegativePrice())
      Log::Error("CampFireConfig of '{}': the price of level row {} is below 0; that part of it is free", name, row);
}

}  // namespace

// Works in three passes: collect the usable fires, list them in GameData by number, then tie each
// one to its saved record and start it. A fire without a config is left out of all of them, so the
// later code can dereference config freely.
void BindCampFires(GameData& game, PlayerData& player, Scene& scene) {
  std::vector<CampfireComponent*> fires;
  for (CampfireComponent* fire : scene.FindObjectsOfType<CampfireComponent>()) {
    if (!ExpectSet(*fire, fire->config)) continue;
    if (!fire->data) fire->data = std::make_shared<CampFire>();
    fires.push_back(fire);
  }
  // Fires with equal numbers keep the order in which the scene returned them.
  std::stable_sort(fires.begin(), fires.end(),
                   [](const CampfireComponent* a, const CampfireComponent* b) { return a->config->number < b->config->number; });

  game.campFires.clear();
  for (CampfireComponent* fire : fires) {
    // The number is stamped before the next loop, which matches saved records by it and may append
    // this very record to the save.
    fire->data->number = fire->config->number;
    game.campFires.emplace_back(fire);
  }

  for (CampfireComponent* fire : fires) {
    CheckConfig(*fire, fires.size());
    bool matched = false;
    for (const std::shared_ptr<CampFire>& saved : player.campFires) {
      if (!saved || saved->number != fire->data->number) continue;
      fire->data = saved;  // with duplicates, the last one wins
      matched = true;
    }
    // The save and the fire now share one record, so later payments and level-ups reach the save
    // without copying. A further fire with the same number would find this entry and share it too.
    if (!matched) player.campFires.push_back(fire->data);
    // This must come before PreStart, which reads the level to decide between lit and unlit. A
    // saved 0 becomes 1, while a saved 3 stays 3.
    if (fire->config->availableAtStart) fire->data->level = std::max(fire->data->level, 1);
    fire->PreStart(game);
    if (!game.dictTransCampfire.Add(fire->transform(), *fire))
      Log::Error("FinalizeLoading: the campfire '{}' is listed twice", fire->gameObject().name);
    if (fire->collider && !game.dictColliderCampfire.Add(fire->collider->transform(), *fire))
      Log::Error("FinalizeLoading: the warm volume of '{}' belongs to another campfire too", fire->gameObject().name);
  }
}
