// The engine's own component and asset classes, by the names content files use.
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioMixer.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/Model.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiTypes.h"

void RegisterEngineTypes() {
  RegisterAudioTypes();
  RegisterGraphicsTypes();
  RegisterModelTypes();
  RegisterNavigationTypes();
  RegisterPhysicsTypes();
  RegisterUiTypes();
}
