/*
 * Forwards to Cheats::PreStart, also finding a system on an inactive object.
 */
#include "devtools/CheatsPreStart.h"

#include "devtools/Cheats.h"
#include "engine/Scene.h"

void CheatsPreStart(Scene& scene) {
  if (Cheats* cheats = scene.FindObjectOfType<Cheats>(/*includeInactive=*/true)) cheats->PreStart();
}
