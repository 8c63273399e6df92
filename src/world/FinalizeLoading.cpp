// The steps of level finalisation. A content error (a missing key object, a duplicate map key)
// is logged naming the object and skipped; the remaining steps still run.
#include "world/FinalizeLoading.h"

#include <algorithm>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/graphics/MaterialStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/DroppedResourceComponent.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/PlayerComponent.h"
#include "player/StorageComponent.h"
#include "world/LevelComponent.h"

namespace {
// Saved lists may hold null entries (a save written as [null]); nothing can use them.
template <class T>
void DropNullRecords(std::vector<std::shared_ptr<T>>& records, const char* listName) {
  const size_t dropped = std::erase(records, nullptr);
  if (dropped > 0) Log::Warning("PlayerData.{}: dropped {} empty saved record(s)", listName, dropped);
}
}  // namespace

void FinalizeLoading::OnInit() {
  // The bus outlives scene loads: listeners of the previous scene must not fire. Everything
  // that subscribes does so after this.
  Signals::ClearAll();
  // The cheats panel's PreStart joins here once the cheats panel exists.
  GrayMaterials();
  Level();
  // GameData.TutorialArrow and TutorialArrow2D are found here once the guidance arrows exist.
  DropNullRecords(player->workers, "workers");
  game->storage = engine().scene().FindObjectOfType<StorageComponent>(true);
  if (!game->storage) Log::Error("FinalizeLoading: the scene has no StorageComponent; workers cannot store anything");
  // The achievements and daily-quests singletons are initialised here once they exist.
  CampFires();
  FirstLaunch();
  // House() joins here once the house exists.
  PlayerSet();
  DroppedTemplates();
}

void FinalizeLoading::GrayMaterials() {
  if (!UIGrayMat) return;
  MaterialStore& store = engine().System<MaterialStore>();
  for (Button* button : engine().scene().FindObjectsOfType<Button>(true))
    for (Image* image : button->gameObject().GetComponentsInChildren<Image>(true))
      if (image->material == UIGrayMat) image->material = &store.Copy(*UIGrayMat, *image);
}

void FinalizeLoading::Level() {
  auto* level = engine().scene().FindObjectOfType<LevelComponent>();
  if (!level) {
    Log::Error("FinalizeLoading: the scene has no active LevelComponent; was the level spawned?");
    return;
  }
  game->level = &level->PreStart();
  for (OutsideEnviromentComponent* env : level->enviroments) {
    if (!env) {
      Log::Error("LevelComponent on '{}': an entry of 'enviroments' is empty; rerun --prepare-level",
                 level->gameObject().name);
      continue;
    }
    if (!game->dictTransOutsideEnv.Add(env->transform(), *env))
      Log::Error("LevelComponent on '{}': '{}' is listed twice in 'enviroments'", level->gameObject().name,
                 env->gameObject().name);
  }
}

void FinalizeLoading::CampFires() {
  DropNullRecords(player->campFires, "campFires");
  // The campfires join here once CampfireComponent exists: GameData.campFires sorted by
  // number, saved records matched by number, PreStart, dictTransCampfire, dictColliderCampfire.
}

void FinalizeLoading::FirstLaunch() {
  if (player->FirstLaunch) return;
  // PlayerData.house takes the scene house's record here once HouseComponent exists.
  player->FirstLaunch = true;
  player->VibroOn = true;
  player->SoundOn = true;
  player->MusicOn = true;
  player->Ads = true;
  for (DroppedResourceComponent* dropped : config->droppedResources)
    if (dropped) player->reses.emplace(dropped->type, 0.0f);
  // The analytics events "first_game_launch" and "tutorial_started" are sent here once the
  // analytics helper exists.
}

void FinalizeLoading::PlayerSet() {
  auto* character = engine().scene().FindObjectOfType<PlayerComponent>();
  game->Player = character;
  if (!character) {
    Log::Error("FinalizeLoading: the scene has no active PlayerComponent; there is no character to play");
    return;
  }
  character->PreStart(game, player);
}

void FinalizeLoading::DroppedTemplates() {
  for (DroppedResourceComponent* dropped : config->droppedResources) {
    if (!dropped) {
      Log::Error("GameConfig: an entry of 'droppedResources' is empty");
      continue;
    }
    if (!game->dictTypeDropped.emplace(dropped->type, dropped).second)
      Log::Error("GameConfig: 'droppedResources' has two templates of type {} ('{}' is left out)",
                 EnumName(dropped->type), dropped->gameObject().name);
  }
}

void FinalizeLoading::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("UIGrayMat", UIGrayMat);
}
