// The program is assembled here: every folder registers its own classes, and this list calls
// them all, so that no folder below the program has to include the others.
#include "app/GameTypes.h"

#include "analytics/AnalyticsRegistration.h"
#include "app/FinalizeLoading.h"
#include "buildings/BuildingsRegistration.h"
#include "data/DataTypes.h"
#include "devtools/DevtoolsRegistration.h"
#include "economy/EconomyRegistration.h"
#include "engine/TypeRegistry.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameSystemRegistration.h"
#include "meta/MetaRegistration.h"
#include "player/GatheringTypes.h"
#include "player/PlayerTypes.h"
#include "settings/SettingsRegistration.h"
#include "tutorial/TutorialRegistration.h"
#include "ui/WidgetsRegistration.h"
#include "world/WorldTypes.h"

void RegisterGameTypes() {
  RegisterEngineTypes();
  RegisterFrameworkTypes();
  RegisterDataTypes();
  RegisterWidgetTypes();
  RegisterWorldTypes();
  RegisterPlayerTypes();
  RegisterGatheringTypes();
  RegisterEconomyTypes();
  RegisterAnalyticsTypes();
  RegisterBuildingsTypes();
  RegisterTutorialTypes();
  RegisterMetaTypes();
  RegisterSettingsTypes();
  RegisterDevtoolsTypes();
  // The program's own: the step that binds every folder's part of the level to the record.
  Tarvel::RegisterGameSystem<FinalizeLoading>(TypeRegistry::Instance(), "FinalizeLoading");
}
