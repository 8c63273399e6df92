// TutorialArrowComponent: the 3D guidance arrow. Far from its target it walks with the character
// and points the way; near it, it hovers above the target facing the camera. The tutorial sets
// its pair each frame; a primary pair, when complete, wins. Advanced by the movement system.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"
#include "player/CharacterFollower.h"

class TutorialArrowComponent : public Component, public CharacterFollower {
 public:
  Ref<Transform> tutorialPoint;
  Ref<Transform> tutorailTarget;
  float tutorialHeight = 2;
  float closeDistance = 3;
  Ref<Transform> PrimaryPoint;
  Ref<Transform> PrimaryTarget;
  float PrimaryHeight = 2;
  Ref<Transform> arrowWay;  // shown while walking
  Ref<Transform> arrowObj;  // shown while hovering
  float lerpCoeff = 25;
  bool closeDist = false;   // true while walking (farther than closeDistance)
  Ref<Transform> currentTarget;
  Ref<Transform> currentPoint;
  Ref<Transform> cam;

  void Set(Transform* point, Transform* target, float height);
  void SetPrimary(Transform* point, Transform* target, float height);
  // One frame of movement and display; called by the movement system, not by the engine.
  void Upd() override;

  void Start() override;
  void Fields(FieldVisitor& f) override;

 private:
  static void Show(Ref<Transform>& part, bool show);
};
