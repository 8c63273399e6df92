// The thaw of a piece of scenery: the cold model shrinks away at its own pace while the warm one
// pops in, and the nodes it carries turn hot with it.
#include "player/OutsideEnviromentComponent.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/tween/Shortcuts.h"
#include "player/ResourceComponent.h"
#include "util/My.h"

void OutsideEnviromentComponent::Start() {
  if (modelHot) modelHot->gameObject().SetActive(false);
}

void OutsideEnviromentComponent::SetHot() {
  if (hot) return;
  hot = true;
  ExpectSet(*this, model) && ExpectSet(*this, modelHot);
  // Each tween belongs to the transform it scales.
  if (model) {
    Transform& cold = *model;
    DOScale(cold, 0.0f, My::Ran(0.5f, 2.0f)).OnComplete([&cold] { cold.gameObject().SetActive(false); });
  }
  if (modelHot) {
    Transform& warm = *modelHot;
    Transform& self = transform();
    warm.gameObject().SetActive(true);
    warm.SetLocalScale(glm::vec3(0.0f));
    // The pop-in ends by settling the whole piece at scale 1, however it was placed.
    DOScale(warm, 1.25f, 0.25f).OnComplete([&self] { DOScale(self, 1.0f, 0.25f); });
  }
  for (ResourceComponent* node : gameObject().GetComponentsInChildren<ResourceComponent>(false)) node->SetHot();
}

void OutsideEnviromentComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f.Required("model", model, "that model cannot be swapped");
  f.Required("modelHot", modelHot, "that model cannot be swapped");
  f("hot", hot);
  f("fix", fix);
}
