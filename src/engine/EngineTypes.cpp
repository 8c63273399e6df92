// The engine's own component and asset classes, by the names content files use.
#include "engine/TypeRegistry.h"

void RegisterEngineTypes() {
  [[maybe_unused]] TypeRegistry& r = TypeRegistry::Instance();
}
