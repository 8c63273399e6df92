/*
 * Registers the classes that content files can name by calling one registration function per area,
 * the engine's first, then the framework's and the data types', then those of the game's features.
 */
#include "framework/GameTypes.h"

#include "analytics/AnalyticsRegistration.h"
#include "buildings/BuildingsRegistration.h"
#include "data/DataTypes.h"
#include "devtools/DevtoolsRegistration.h"
#include "economy/EconomyRegistration.h"
#include "engine/TypeRegistry.h"
#include "framework/FrameworkTypes.h"
#include "meta/MetaRegistration.h"
#include "player/GatheringTypes.h"
#include "player/PlayerTypes.h"
#include "settings/SettingsRegistration.h"
#include "tutorial/TutorialRegistration.h"
#include "world/WorldTypes.h"

// A new area needs a call here as well as its include.
void RegisterGameTypes() {
  RegisterEngineTypes();
  RegisterFrameworkTypes();
  RegisterDataTypes();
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
}
