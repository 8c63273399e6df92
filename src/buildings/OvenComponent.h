// OvenComponent: the oven in the level: its chimney smoke and the tray the baked loaves lie on.
// OvenSystem does the baking and the transfers; this holds what the scene authored and the loaves.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class DroppedResourceComponent;
class ParticleEffect;

class OvenComponent : public Component {
 public:
  Ref<ParticleEffect> smoke;     // its emission rate is switched between the authored rate and 0
  Ref<Transform> breadsPoint;    // the tray; loaves are parented to it
  std::vector<Ref<DroppedResourceComponent>> reses;  // the loaves on the tray, in order placed

  OvenComponent& PreStart() { return *this; }
  // The tray: breadsPoint, or the oven itself when the scene left it unset.
  Transform& Tray() const { return breadsPoint ? *breadsPoint : transform(); }

  void Fields(FieldVisitor& f) override;
};
