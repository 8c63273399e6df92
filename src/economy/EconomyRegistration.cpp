// The economy folder's classes, by their content names.
#include "economy/EconomyRegistration.h"

#include "economy/TraderComponent.h"
#include "economy/UpgradesComponent.h"
#include "engine/TypeRegistry.h"

void RegisterEconomyTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<TraderComponent>("TraderComponent");
  r.AddComponentType<UpgradesComponent>("UpgradesComponent");
}
