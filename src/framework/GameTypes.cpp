#include "framework/GameTypes.h"

#include "data/DataTypes.h"
#include "engine/TypeRegistry.h"
#include "framework/FrameworkTypes.h"

void RegisterGameTypes() {
  RegisterEngineTypes();
  RegisterFrameworkTypes();
  RegisterDataTypes();
}
