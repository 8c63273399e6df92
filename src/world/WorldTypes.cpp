// Registration of the world folder's classes and of the contact relay.
#include "world/WorldTypes.h"

#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"
#include "player/TriggerListenerComponent.h"
#include "world/CameraPointComponent.h"
#include "world/FinalizeLoading.h"
#include "world/FinishPanel.h"
#include "world/GameCamera.h"
#include "world/LevelComponent.h"
#include "world/LevelSpawner.h"

// Enters the world's classes in the shared TypeRegistry, game systems through RegisterGameSystem
// and plain components through AddComponentType. The strings are the names content uses, so
// renaming one means changing the content that carries it; the C++ class name can change on its
// own.
void RegisterWorldTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  Tarvel::RegisterGameSystem<LevelSpawner>(r, "LevelSpawner");
  Tarvel::RegisterGameSystem<FinalizeLoading>(r, "FinalizeLoading");
  Tarvel::RegisterGameSystem<FinishPanel>(r, "FinishPanel");
  Tarvel::RegisterGameSystem<GameCamera>(r, "GameCamera");
  r.AddComponentType<LevelComponent>("LevelComponent");
  r.AddComponentType<CameraPointComponent>("CameraPointComponent");
  r.AddComponentType<TriggerListenerComponent>("TriggerListenerComponent");
}
