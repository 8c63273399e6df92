// The gathering classes by their content names.
#include "player/GatheringTypes.h"

#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"
#include "player/DroppedResourceComponent.h"
#include "player/FloatingTextComponent.h"
#include "player/HarvesterComponent.h"
#include "player/InventoryScreen.h"
#include "player/InventorySystem.h"
#include "player/OutsideEnviromentComponent.h"
#include "player/ResourceComponent.h"
#include "player/StorageComponent.h"
#include "player/StorageSystem.h"

// Ties the names used in content to C++ classes in the one shared TypeRegistry. Components go in
// through AddComponentType, while the two systems go through Tarvel::RegisterGameSystem, which is
// handed the same registry. The strings are separate from the class names, so renaming a class can
// leave its string alone, but changing a string cuts off content that still uses the old one.
void RegisterGatheringTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<HarvesterComponent>("HarvesterComponent");
  r.AddComponentType<ResourceComponent>("ResourceComponent");
  r.AddComponentType<OutsideEnviromentComponent>("OutsideEnviromentComponent");
  r.AddComponentType<DroppedResourceComponent>("DroppedResourceComponent");
  r.AddComponentType<InventoryScreen>("InventoryScreen");
  r.AddComponentType<FloatingTextComponent>("FloatingTextComponent");
  r.AddComponentType<StorageComponent>("StorageComponent");
  Tarvel::RegisterGameSystem<InventorySystem>(r, "InventorySystem");
  Tarvel::RegisterGameSystem<StorageSystem>(r, "StorageSystem");
}
