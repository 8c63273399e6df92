// The configuration assets the content loader may create, by name.
#include "data/DataTypes.h"

#include "data/CampFireConfig.h"
#include "data/GameConfig.h"
#include "data/HouseConfig.h"
#include "data/PlayerConfig.h"
#include "data/ResourcesConfig.h"
#include "data/RoomConfig.h"
#include "data/TraderConfig.h"
#include "data/WorkersConfig.h"
#include "engine/TypeRegistry.h"

// Fills the shared type registry with the configuration classes, each under a string equal to its
// class name. Content files refer to that string, so renaming a class must leave it alone, and a
// new asset class needs its own line here.
void RegisterDataTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddAssetType<GameConfig>("GameConfig");
  r.AddAssetType<ResourcesConfig>("ResourcesConfig");
  r.AddAssetType<PlayerConfig>("PlayerConfig");
  r.AddAssetType<TraderConfig>("TraderConfig");
  r.AddAssetType<WorkersConfig>("WorkersConfig");
  r.AddAssetType<CampFireConfig>("CampFireConfig");
  r.AddAssetType<HouseConfig>("HouseConfig");
  r.AddAssetType<RoomConfig>("RoomConfig");
}
