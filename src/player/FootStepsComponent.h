// FootStepsComponent: alternating footprints behind a walking character (the player and every
// worker). A print is an effect played at one foot each time the character has walked a step
// length: shorter steps while frozen, grass prints in a warm zone, snow prints in the cold,
// none inside the house. An audible character's steps also sound, every second one: snow,
// grass or the floor.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"

class ParticleEffect;
class CharFreezingComponent;

class FootStepsComponent : public Component {
 public:
  // The same character's freezing state; without it the character steps as unfrozen, in the
  // cold, outdoors.
  Ref<CharFreezingComponent> freeze;
  Ref<ParticleEffect> printGrass;  // shown inside a warm zone
  Ref<ParticleEffect> printSnow;   // shown in the cold
  float stepDist = 0.5f;           // step length while not frozen
  float stepSlowDist = 0.25f;      // step length while frozen
  float dist = 0.0f;               // walked since the last print
  bool leftLeg = false;            // the foot that prints next: false right (+x), true left (-x)
  float maxDist = 0.0f;            // the step length in force this frame
  glm::vec3 oldPos{0.0f};
  bool audible = false;            // the steps also sound (the player's own, set by its set-up)

  // Called each frame by the character's owner (PlayerComponent, a worker).
  void Upd();

  void Fields(FieldVisitor& f) override;

 private:
  struct Footing {
    bool freezed = false;
    bool warm = false;     // inside at least one warm zone
    bool inHouse = false;
  };
  Footing ReadFooting() const;

  bool hasOldPos_ = false;  // the first update only notes where the character stands
  bool stepHeard_ = false;  // whether the last step sounded
};
