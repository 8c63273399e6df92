// TraderComponent: opened by the warmth, and shown.
#include "buildings/TraderComponent.h"

#include "engine/Engine.h"
#include "engine/Signals.h"
#include "world/SignalShowObject.h"

void TraderComponent::Opened() {
  // Traders the restored campfires open while the level loads are not shown. Counted from the
  // scene's load, so that an in-game restart does not look like a long-running game.
  if (engine().time().timeSinceLevelLoad() > 5.0) Signals::Get<SignalShowObject>().Dispatch(&transform(), 1.0f);
}
