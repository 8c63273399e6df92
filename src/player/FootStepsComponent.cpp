// FootStepsComponent: measuring the walk and playing the print of the next foot.
#include "player/FootStepsComponent.h"

#include <glm/geometric.hpp>

#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/ParticleEffect.h"
#include "player/CharFreezingComponent.h"

namespace {
constexpr float kFootOffset = 0.1f;  // local x of a foot from the character's centre
}

void FootStepsComponent::Upd() {
  Footing footing = ReadFooting();
  maxDist = footing.freezed ? stepSlowDist : stepDist;

  glm::vec3 position = transform().position();
  // Without this the first update would count the way from the origin to the spawn point and
  // print a step where the character merely stands.
  if (!hasOldPos_) {
    oldPos = position;
    hasOldPos_ = true;
  }
  dist += glm::distance(position, oldPos);
  oldPos = position;
  if (dist < maxDist) return;

  dist = 0.0f;
  // Every second step sounds: a print each half metre would be a patter too quick to hear as steps.
  if (audible && (stepHeard_ = !stepHeard_))
    engine().System<Audio>().Play(footing.inHouse ? SoundEffect::StepFloor
                                  : footing.warm  ? SoundEffect::StepGrass
                                                  : SoundEffect::StepSnow);
  if (footing.inHouse) return;  // floors take no prints; the step still counts
  const Ref<ParticleEffect>& print = footing.warm ? printGrass : printSnow;
  if (print) {
    print->transform().SetLocalPosition({leftLeg ? -kFootOffset : kFootOffset, 0.0f, 0.0f});
    print->Play();
  }
  leftLeg = !leftLeg;
}

FootStepsComponent::Footing FootStepsComponent::ReadFooting() const {
  if (!freeze) return {};
  return {freeze->freezed, !freeze->campfires.empty(), freeze->isInHouse};
}

void FootStepsComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("freeze", freeze);
  f("printGrass", printGrass);
  f("printSnow", printSnow);
  f("stepDist", stepDist);
  f("stepSlowDist", stepSlowDist);
  f("dist", dist);
  f("leftLeg", leftLeg);
  f("maxDist", maxDist);
  f("oldPos", oldPos);
}
