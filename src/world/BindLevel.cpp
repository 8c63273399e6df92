// Binding the spawned level and its outdoor objects into GameData.
#include "world/BindLevel.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "player/OutsideEnviromentComponent.h"
#include "world/LevelComponent.h"

// Finds the scene's level, stores it in the game data and indexes its outdoor objects by
// transform. Without a level it returns before changing anything, so game.level keeps its earlier
// value.
void BindLevel(GameData& game, Scene& scene) {
  auto* level = scene.FindObjectOfType<LevelComponent>();
  if (!level) {
    Log::Error("FinalizeLoading: the scene has no active LevelComponent; was the level spawned?");
    return;
  }
  game.level = level;
  for (OutsideEnviromentComponent* env : level->enviroments) {
    if (!env) {
      Log::Error("LevelComponent on '{}': an entry of 'enviroments' is empty; rerun --prepare-level",
                 level->gameObject().name);
      continue;
    }
    // A refused duplicate leaves the first registration in place. The map is not emptied here
    // beforehand.
    if (!game.dictTransOutsideEnv.Add(env->transform(), *env))
      Log::Error("LevelComponent on '{}': '{}' is listed twice in 'enviroments'", level->gameObject().name,
                 env->gameObject().name);
  }
}
