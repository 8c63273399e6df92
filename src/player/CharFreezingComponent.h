// CharFreezingComponent: a character's warmth (the player's and every worker's). Outside every
// warm zone its freeze timer runs down and then it freezes; it thaws only by staying inside a
// warm zone for the whole thaw time. Warm zones are the campfires' warm volumes and the house's
// own volume, inside which the character also counts as in the house (no footprints).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class Animator;
class GameData;
class TriggerListenerComponent;

class CharFreezingComponent : public Component {
 public:
  std::vector<Ref<Transform>> campfires;  // the warm zones the character is inside, each once
  std::vector<Ref<Transform>> snow;       // snow on the character, shrunk away while warm
  bool freezed = false;
  float freezeTime = 0.0f;       // seconds in the cold before freezing (upgrades, worker set-up)
  float freezeTimer = 0.0f;      // left before freezing; refilled on every warm frame
  float unfreezingTime = 3.0f;   // seconds in the warmth needed to thaw
  float unfreezingTimer = 0.0f;  // left before thawing
  bool isInHouse = false;
  Ref<GameData> game;
  Ref<Animator> anim;

  // Once, from the character's set-up: subscribes to the body relay's contacts.
  void PreStart(TriggerListenerComponent& trigger, GameData& game, Animator* anim);
  void Touched(Transform& target);
  void UnTouched(Transform& target);
  // Each frame, from the character's owner (PlayerComponent, a worker).
  void Upd();

  void Fields(FieldVisitor& f) override;

 private:
  bool IsWarmZone(const Transform& target) const;
  bool IsHouse(const Transform& target) const;
  void ScaleSnow(float scale, float duration);
};
