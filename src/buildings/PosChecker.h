// PosChecker: publishes one campfire's position and thawed radius to the ground shader, as the
// global shader values "_ObjPos<N>" and "_Radius<N>" with N = the campfire's number + 1.
#pragma once

#include <cstdint>

#include "engine/Component.h"

class PosChecker : public Component {
 public:
  float m_radius = 0.0f;  // the radius last published
  int32_t number = 0;     // the campfire's configured number

  // Stores both and publishes.
  void Set(float size, int32_t campfireNumber);
  // Takes the number from the campfire on this object, publishes a radius of 0.
  void ReSet();
  // Publishes the stored number's pair: the object's world position and m_radius.
  void SetPlayerPosition();

  void Fields(FieldVisitor& f) override;
};

// Every active position checker below `root` publishes its campfire with no thawed circle.
void ResetPosCheckers(GameObject& root);
