// WarmedStand: a stand that stays dormant until a campfire's warm volume reaches it, then opens
// for good (the trader's stall, the upgrade stand). While dormant its warm model is hidden and its
// sphere collider is off, so the player cannot use it; when it opens the cold model goes, the warm
// one pops in and the collider comes on.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

class TriggerListenerComponent;

class WarmedStand : public Component {
 public:
  Ref<TriggerListenerComponent> toucher;  // the stand's contact relay, on its own object
  Ref<Transform> model;                   // the dormant (cold) model
  Ref<Transform> modelHot;                // the open (warm) model
  bool hot = false;                       // open

  void Start() override;
  // From a campfire whose warm volume reached the stand.
  void SetHot();

  void Fields(FieldVisitor& f) override;

 protected:
  // After the stand has opened, once.
  virtual void Opened() {}
};
