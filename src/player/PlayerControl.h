// PlayerControl: the character's movement from GameData.Joystick. It turns the character toward
// the stick, accelerates while the stick is held and brakes after release, walks it where it
// faces with the character controller, lets it fall, counts the distance run and drives the
// walk animation ("Speed").
#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "framework/GameSystem.h"

class Transform;
class FinalizeLoading;

class PlayerControl : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it reads GameData.Player
  float AccelerationSmooth = 1.0f;  // rate of approach to the target speed while steering
  float BrakeSmooth = 3.0f;         // rate of approach to zero after release
  float RotationSmooth = 1.0f;      // rate of turning toward the stick
  float curSpeed = 0.0f;            // ground speed, units per second
  float fallSpeed = 0.0f;           // vertical speed, negative while falling
  Ref<Transform> looker;            // faces the stick; the character turns toward it

  void OnInit() override;
  void OnUpdate() override;

  // One frame of vertical motion.
  void Falling();

  void Fields(FieldVisitor& f) override;

 private:
  static constexpr int32_t kNoLevel = INT32_MIN;
  int32_t reportedSpeedLevel_ = kNoLevel;  // the bad speed level last logged, so it is logged once
};
