// The engine's own component and asset classes, by the names content files use.
#include "engine/TypeRegistry.h"
#include "engine/graphics/GraphicsTypes.h"

void RegisterEngineTypes() {
  RegisterGraphicsTypes();
}
