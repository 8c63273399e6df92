// The economy folder's classes, by their content names.
#include "economy/EconomyRegistration.h"

#include "economy/FillZoneComponent.h"
#include "economy/TraderScreen.h"
#include "economy/TraderSystem.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradesScreen.h"
#include "economy/UpgradesSystem.h"
#include "economy/WorkerClothComponent.h"
#include "economy/WorkerComponent.h"
#include "economy/WorkerWindow.h"
#include "economy/WorkersScreen.h"
#include "economy/WorkersSpawnPointComponent.h"
#include "economy/WorkersSystem.h"
#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"

// Each string is the name content uses for the class, so it must stay the same even if the C++
// class is renamed. A new component or system of this folder needs its own line here, with its
// header included above.
void RegisterEconomyTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<TraderScreen>("TraderScreen");
  r.AddComponentType<UpgradesScreen>("UpgradesScreen");
  r.AddComponentType<UpgradeButton>("UpgradeButton");
  // Game systems go through the framework's RegisterGameSystem, which is handed the same registry,
  // while plain components are added to the registry directly. Pick the call by the kind of class.
  Tarvel::RegisterGameSystem<TraderSystem>(r, "TraderSystem");
  Tarvel::RegisterGameSystem<UpgradesSystem>(r, "UpgradesSystem");
  r.AddComponentType<WorkerComponent>("WorkerComponent");
  r.AddComponentType<WorkerClothComponent>("WorkerClothComponent");
  r.AddComponentType<WorkerWindow>("WorkerWindow");
  r.AddComponentType<WorkersScreen>("WorkersScreen");
  r.AddComponentType<WorkersSpawnPointComponent>("WorkersSpawnPointComponent");
  r.AddComponentType<FillZoneComponent>("FillZoneComponent");
  Tarvel::RegisterGameSystem<WorkersSystem>(r, "WorkersSystem");
}
