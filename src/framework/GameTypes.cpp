#include "framework/GameTypes.h"

#include "engine/TypeRegistry.h"

void RegisterGameTypes() {
  RegisterEngineTypes();
  [[maybe_unused]] TypeRegistry& r = TypeRegistry::Instance();
}
