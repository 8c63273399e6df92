// The devtools folder's classes, by their content names.
#include "devtools/DevtoolsRegistration.h"

#include "devtools/Cheats.h"
#include "devtools/CheatsPanelComponent.h"
#include "devtools/DebugConsoleOpener.h"
#include "engine/TypeRegistry.h"
#include "framework/GameSystemRegistration.h"

// Enters two devtools components and the Cheats system in the shared TypeRegistry, each under a
// string name; the system goes through Tarvel::RegisterGameSystem, the components through
// AddComponentType.
void RegisterDevtoolsTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<CheatsPanelComponent>("CheatsPanelComponent");
  r.AddComponentType<DebugConsoleOpener>("DebugConsoleOpener");
  Tarvel::RegisterGameSystem<Cheats>(r, "Cheats");
}
