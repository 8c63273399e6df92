// CleanerComponent: the player's trash cleaning. While the player stands still, each strike
// takes one hit point from every heap in reach of an open room, then cools down for `cd`
// seconds; a heap at 0 bursts, drops two wood and may leave its room clean.
#pragma once

#include <vector>

#include "engine/Component.h"

class Animator;
class GameData;
class PlayerData;
class TrashComponent;
class TriggerListenerComponent;

class CleanerComponent : public Component {
 public:
  std::vector<Ref<TrashComponent>> trash;  // heaps in reach
  float cd = 1.0f;     // seconds between strikes; the upgrades set it like the harvester's
  bool ready = true;
  Ref<GameData> game;
  PlayerData* player = nullptr;
  Ref<Animator> anim;

  // Once, from the player's set-up, with the reach relay.
  void PreStart(TriggerListenerComponent& toucher, GameData& gameData, PlayerData& playerData, Animator* animator);
  void Touched(Transform& target);
  void UnTouched(Transform& target);
  // Each frame; `move` while the stick gives a direction (no strikes then).
  void Upd(bool move);
  void Harvest();

  void Fields(FieldVisitor& f) override;

 private:
  // The saved hit points of `heap`, or null when its room or entry is missing.
  float* HitPoints(const TrashComponent& heap) const;
  void Destroyed(TrashComponent& heap);
};
