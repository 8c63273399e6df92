// TraderComponent: dormant at its first frame, opened by the warmth.
#include "economy/TraderComponent.h"

#include "economy/StandWarmth.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "player/TriggerListenerComponent.h"
#include "world/SignalShowObject.h"

// A campfire restored with the level may open the stand before its first frame; it stays open.
void TraderComponent::Start() {
  if (!hot) CloseStand(*this, modelHot.get());
}

void TraderComponent::SetHot() {
  if (hot) return;
  hot = true;
  OpenStand(*this, model.get(), modelHot.get());
  // Traders the restored campfires open while the level loads are not shown. Counted from the
  // scene's load, so that an in-game restart does not look like a long-running game.
  if (engine().time().timeSinceLevelLoad() > 5.0) Signals::Get<SignalShowObject>().Dispatch(&transform(), 1.0f);
}

void TraderComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("toucher", toucher);
  f("model", model);
  f("modelHot", modelHot);
  f("hot", hot);
}
