// Closing and opening a stand: its models and its contact collider.
#include "buildings/WarmedStand.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Shortcuts.h"
#include "player/TriggerListenerComponent.h"

namespace {
void SwitchCollider(Component& stand, bool on) {
  auto* collider = stand.GetComponent<SphereCollider>();
  if (!collider) {
    Log::Error("'{}' has no SphereCollider: the player can never reach this stand; add one", stand.gameObject().name);
    return;
  }
  collider->SetEnabled(on);
}
}  // namespace

// A campfire restored with the level may open the stand before its first frame; it stays open.
void WarmedStand::Start() {
  if (hot) return;
  SwitchCollider(*this, false);
  if (modelHot) modelHot->gameObject().SetActive(false);
}

void WarmedStand::SetHot() {
  if (hot) return;
  hot = true;
  if (model) model->gameObject().SetActive(false);
  if (Transform* warmModel = modelHot.get()) {
    Transform& warm = *warmModel;
    warm.gameObject().SetActive(true);
    warm.SetLocalScale(glm::vec3(0.0f));
    DOScale(warm, 1.25f, 0.25f).OnComplete([&warm] { DOScale(warm, 1.0f, 0.25f); });
  }
  SwitchCollider(*this, true);
  Opened();
}

void WarmedStand::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("toucher", toucher);
  f("model", model);
  f("modelHot", modelHot);
  f("hot", hot);
}
