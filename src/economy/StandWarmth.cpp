// Closing and opening a stand: its models and its contact collider.
#include "economy/StandWarmth.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Shortcuts.h"

namespace {
// Switches a stand between closed and open by changing its models' visibility and its sphere
// collider together. Either model may be null and is then skipped, while a missing collider is
// logged and the models still change.
void SwitchCollider(Component& stand, bool on) {
  auto* collider = stand.GetComponent<SphereCollider>();
  if (!collider) {
    Log::Error("'{}' has no SphereCollider: the player can never reach this stand; add one", stand.gameObject().name);
    return;
  }
  collider->SetEnabled(on);
}
}  // namespace

void CloseStand(Component& stand, Transform* modelHot) {
  SwitchCollider(stand, false);
  if (modelHot) modelHot->gameObject().SetActive(false);
}

void OpenStand(Component& stand, Transform* model, Transform* modelHot) {
  if (model) model->gameObject().SetActive(false);
  if (modelHot) {
    Transform& warm = *modelHot;
    warm.gameObject().SetActive(true);
    // The model grows from 0 to 1.25 in a quarter second, then settles at 1.0 in another, so it
    // ends at scale 1 whatever its scale was before.
    warm.SetLocalScale(glm::vec3(0.0f));
    DOScale(warm, 1.25f, 0.25f).OnComplete([&warm] { DOScale(warm, 1.0f, 0.25f); });
  }
  SwitchCollider(stand, true);
}
