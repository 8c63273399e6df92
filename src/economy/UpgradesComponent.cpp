// UpgradesComponent: dormant at its first frame, opened by the warmth (without moving the camera).
#include "economy/UpgradesComponent.h"

#include "economy/StandWarmth.h"
#include "engine/Reflection.h"
#include "player/TriggerListenerComponent.h"

// A campfire restored with the level may open the stand before its first frame; it stays open.
void UpgradesComponent::Start() {
  if (!hot) CloseStand(*this, modelHot.get());
}

void UpgradesComponent::SetHot() {
  if (hot) return;
  hot = true;
  OpenStand(*this, model.get(), modelHot.get());
}

void UpgradesComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("toucher", toucher);
  f("model", model);
  f("modelHot", modelHot);
  f("hot", hot);
}
