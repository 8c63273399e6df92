// The buildings folder's classes, by their content names.
#include "buildings/BuildingsRegistration.h"

#include "buildings/CampFireScreen.h"
#include "buildings/CampFiresSystem.h"
#include "buildings/CampfireComponent.h"
#include "buildings/OvenComponent.h"
#include "buildings/OvenSystem.h"
#include "buildings/PosChecker.h"
#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"

void RegisterBuildingsTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<CampfireComponent>("CampfireComponent");
  r.AddComponentType<PosChecker>("PosChecker");
  r.AddComponentType<CampFireScreen>("CampFireScreen");
  Tarvel::RegisterGameSystem<CampFiresSystem>(r, "CampFiresSystem");
  r.AddComponentType<OvenComponent>("OvenComponent");
  Tarvel::RegisterGameSystem<OvenSystem>(r, "OvenSystem");
}
