// Binding the storage pile into GameData.
#include "player/BindStorage.h"

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "player/StorageComponent.h"

void BindStorage(GameData& game, Scene& scene) {
  // Assigned even when nothing is found, so a pile bound earlier does not linger in GameData.
  game.storage = scene.FindObjectOfType<StorageComponent>(true);
  if (!game.storage) Log::Error("FinalizeLoading: the scene has no StorageComponent; workers cannot store anything");
}
