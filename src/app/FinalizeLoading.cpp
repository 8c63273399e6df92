// The level's finishing sequence: a list of steps, in the order they depend on each other. A
// content error inside a step (a missing key object, a duplicate map key) is logged by the step
// naming the object; the remaining steps still run.
#include "app/FinalizeLoading.h"

#include "analytics/FirstLaunchEvents.h"
#include "app/LevelRecordLimits.h"
#include "buildings/BindCampFires.h"
#include "buildings/BindHouse.h"
#include "buildings/PosChecker.h"
#include "data/DropEmptySavedRecords.h"
#include "data/GameData.h"
#include "data/SanitizeLoadedRecord.h"
#include "devtools/CheatsPreStart.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Signals.h"
#include "engine/graphics/MaterialStore.h"
#include "framework/GrayMaterials.h"
#include "meta/InitMeta.h"
#include "player/BindDroppedTemplates.h"
#include "player/BindStorage.h"
#include "player/FirstLaunch.h"
#include "player/PlayerSet.h"
#include "tutorial/BindTutorialArrows.h"
#include "world/BindLevel.h"
#include "world/LevelComponent.h"

void FinalizeLoading::OnInit() {
  Scene& scene = engine().scene();
  // The bus outlives scene loads: listeners of the previous scene must not fire. Everything
  // that subscribes comes after this system in the state's order: each such system declares
  // it, and the state installer refuses a scene that lists one above.
  Signals::ClearAll();
  CheatsPreStart(scene);
  GrayMaterials(scene, engine().System<MaterialStore>(), UIGrayMat);
  BindLevel(*game, scene);
  if (game->level) ResetPosCheckers(game->level->gameObject());
  BindTutorialArrows(*game, scene);
  DropEmptySavedRecords(*player);
  // Before anything reads the record's values: the level's tables say which ones it can use.
  SanitizeLoadedRecord(*player, LevelRecordLimits(*playerConfig, scene));
  BindStorage(*game, scene);
  InitMeta(*player, *config, *game, scene);
  BindCampFires(*game, *player, scene);
  const bool firstLaunch = FirstLaunch(*player, *config);
  if (firstLaunch) AdoptSceneHouse(*player, scene);
  if (firstLaunch) SendFirstLaunchEvents();
  BindHouse(*game, *player, scene);
  PlayerSet(*game, *player, scene);
  BindDroppedTemplates(*game, *config);
}

void FinalizeLoading::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("UIGrayMat", UIGrayMat);
}
