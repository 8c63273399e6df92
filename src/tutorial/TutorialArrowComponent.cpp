// The world arrow's choice of pair, its walking and hovering, and its yaw-only turn.
#include "tutorial/TutorialArrowComponent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/graphics/Camera.h"

// Chooses between two stored pairs of point and target, then places and turns the arrow for the
// chosen one. Set and SetPrimary only store their pair, so nothing moves until Upd reads both, and
// a later call replaces an earlier one. Upd hides both pictures when neither pair is complete.
void TutorialArrowComponent::Set(Transform* point, Transform* target, float height) {
  tutorialPoint = point;
  tutorailTarget = target;
  tutorialHeight = height;
}

void TutorialArrowComponent::SetPrimary(Transform* point, Transform* target, float height) {
  PrimaryPoint = point;
  PrimaryTarget = target;
  PrimaryHeight = height;
}

void TutorialArrowComponent::Show(Ref<Transform>& part, bool show) {
  if (part && part->gameObject().activeSelf() != show) part->gameObject().SetActive(show);
}

void TutorialArrowComponent::Start() {
  Show(arrowWay, false);
  Show(arrowObj, false);
  if (Camera* main = Camera::main()) cam = &main->transform();
}

void TutorialArrowComponent::Upd() {
  const bool primary = PrimaryPoint && PrimaryTarget;
  currentPoint = primary ? PrimaryPoint : tutorialPoint;
  currentTarget = primary ? PrimaryTarget : tutorailTarget;
  const float height = primary ? PrimaryHeight : tutorialHeight;
  if (!currentPoint || !currentTarget) {
    Show(arrowWay, false);
    Show(arrowObj, false);
    return;
  }
  const glm::vec3 point = currentPoint->position();
  const glm::vec3 target = currentTarget->position();
  // Height is left out: a target 3 across and 9 up gives a gap of 3, which is not above the
  // default closeDistance, so the arrow hovers.
  const glm::vec2 gap(point.x - target.x, point.z - target.z);
  closeDist = glm::length(gap) > closeDistance;

  Transform& self = transform();
  if (closeDist) {
    // The clamp keeps a long frame from overshooting: with lerpCoeff 25, 0.02 s covers half the
    // remaining way, and 0.1 s gives 2.5, held to 1.
    const float t = std::clamp(engine().time().deltaTime() * lerpCoeff, 0.0f, 1.0f);
    self.SetPosition(self.position() + (point - self.position()) * t);
    self.LookAt(target);
  } else {
    self.SetPosition(target + glm::vec3(0.0f, height, 0.0f));
    if (cam) self.LookAt(cam->position());
  }
  Show(arrowObj, !closeDist);
  Show(arrowWay, closeDist);
  // Must follow both LookAt branches: it drops their pitch and roll, keeping the arrow upright.
  self.SetEulerAngles(glm::vec3(0.0f, self.eulerAngles().y, 0.0f));
}

void TutorialArrowComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("tutorialPoint", tutorialPoint);
  f("tutorailTarget", tutorailTarget);
  f("tutorialHeight", tutorialHeight);
  f("closeDistance", closeDistance);
  f("PrimaryPoint", PrimaryPoint);
  f("PrimaryTarget", PrimaryTarget);
  f("PrimaryHeight", PrimaryHeight);
  f("arrowWay", arrowWay);
  f("arrowObj", arrowObj);
  f("lerpCoeff", lerpCoeff);
  f("closeDist", closeDist);
  f("currentTarget", currentTarget);
  f("currentPoint", currentPoint);
  f("cam", cam);
}
