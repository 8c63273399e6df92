// The buildings folder's classes, by their content names.
#include "buildings/BuildingsRegistration.h"

#include "buildings/BedComponent.h"
#include "buildings/BedsUpgradeSystem.h"
#include "buildings/CampFireScreen.h"
#include "buildings/CampFiresSystem.h"
#include "buildings/CampfireComponent.h"
#include "buildings/CampfireLook.h"
#include "buildings/CleanerComponent.h"
#include "buildings/EnviromentUpgradeScreen.h"
#include "buildings/EnviromentUpgradeSystem.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseDecorComponent.h"
#include "buildings/HouseDirtComponent.h"
#include "buildings/HouseEnviromentComponent.h"
#include "buildings/HouseIceComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/HouseScreen.h"
#include "buildings/HouseUpgradeSystem.h"
#include "buildings/HouseWallComponent.h"
#include "buildings/OvenComponent.h"
#include "buildings/OvenSystem.h"
#include "buildings/PosChecker.h"
#include "buildings/TraderComponent.h"
#include "buildings/TrashComponent.h"
#include "buildings/UpgradesComponent.h"
#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"

// Ties the folder's component and system classes to the names under which content refers to them.
// Plain components go straight into the shared TypeRegistry, while game systems go through
// Tarvel::RegisterGameSystem, which takes the same registry. Each entry pairs a template argument
// with a string, and the two are independent: renaming a C++ class leaves content valid as long as
// its string stays as it is. The registration has to run before content that uses these names is
// loaded.
void RegisterBuildingsTypes() {
  // One reference to the single shared registry serves both kinds of registration.
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<CampfireComponent>("CampfireComponent");
  r.AddComponentType<PosChecker>("PosChecker");
  r.AddComponentType<CampfireLook>("CampfireLook");
  r.AddComponentType<TraderComponent>("TraderComponent");
  r.AddComponentType<UpgradesComponent>("UpgradesComponent");
  r.AddComponentType<CampFireScreen>("CampFireScreen");
  Tarvel::RegisterGameSystem<CampFiresSystem>(r, "CampFiresSystem");
  r.AddComponentType<OvenComponent>("OvenComponent");
  Tarvel::RegisterGameSystem<OvenSystem>(r, "OvenSystem");
  r.AddComponentType<HouseComponent>("HouseComponent");
  r.AddComponentType<HouseRoomComponent>("HouseRoomComponent");
  r.AddComponentType<HouseWallComponent>("HouseWallComponent");
  r.AddComponentType<HouseIceComponent>("HouseIceComponent");
  r.AddComponentType<HouseDecorComponent>("HouseDecorComponent");
  r.AddComponentType<HouseScreen>("HouseScreen");
  r.AddComponentType<BedComponent>("BedComponent");
  // The spelling "Enviroment" is part of the key, so correcting it here alone would break the
  // match with content that uses this name.
  r.AddComponentType<HouseEnviromentComponent>("HouseEnviromentComponent");
  r.AddComponentType<EnviromentUpgradeScreen>("EnviromentUpgradeScreen");
  r.AddComponentType<TrashComponent>("TrashComponent");
  r.AddComponentType<HouseDirtComponent>("HouseDirtComponent");
  r.AddComponentType<CleanerComponent>("CleanerComponent");
  // Classes derived from Tarvel::GameSystem belong in this form and not in AddComponentType, as
  // with the campfire and oven systems above.
  Tarvel::RegisterGameSystem<HouseUpgradeSystem>(r, "HouseUpgradeSystem");
  Tarvel::RegisterGameSystem<BedsUpgradeSystem>(r, "BedsUpgradeSystem");
  Tarvel::RegisterGameSystem<EnviromentUpgradeSystem>(r, "EnviromentUpgradeSystem");
}
