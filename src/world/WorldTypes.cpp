// Registration of the world folder's classes.
#include "world/WorldTypes.h"

#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"
#include "world/CameraPointComponent.h"
#include "world/FinishPanel.h"
#include "world/GameCamera.h"
#include "world/LevelComponent.h"
#include "world/LevelSpawner.h"
#include "world/ResourcesSystem.h"

// Ties content names to C++ classes in the one shared registry: game systems through the Tarvel
// helper, the two plain components directly.
void RegisterWorldTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  // These strings are the names content uses, so they must stay the same when a class is renamed.
  Tarvel::RegisterGameSystem<LevelSpawner>(r, "LevelSpawner");
  Tarvel::RegisterGameSystem<FinishPanel>(r, "FinishPanel");
  Tarvel::RegisterGameSystem<GameCamera>(r, "GameCamera");
  r.AddComponentType<LevelComponent>("LevelComponent");
  r.AddComponentType<CameraPointComponent>("CameraPointComponent");
  Tarvel::RegisterGameSystem<ResourcesSystem>(r, "ResourcesSystem");
}
