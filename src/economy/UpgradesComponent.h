// UpgradesComponent: a stand that sells the player's personal upgrades (UpgradesSystem runs the
// purchases). It is dormant until a campfire's warm volume reaches it; then it opens for good.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

class TriggerListenerComponent;

class UpgradesComponent : public Component {
 public:
  Ref<TriggerListenerComponent> toucher;  // the stand's contact relay, on its own object
  Ref<Transform> model;                   // the dormant (cold) model
  Ref<Transform> modelHot;                // the open (warm) model
  bool hot = false;                       // open

  void Start() override;
  // From a campfire whose warm volume reached the stand.
  void SetHot();

  void Fields(FieldVisitor& f) override;
};
