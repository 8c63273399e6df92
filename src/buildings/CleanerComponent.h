// CleanerComponent: the player's trash cleaning. While the player stands still, each strike
// takes one hit point from every heap in reach of an open room, then cools down for `cd`
// seconds; a heap at 0 bursts, drops two wood and may leave its room clean.
#pragma once

#include <vector>

#include "player/CleaningTool.h"

class Animator;
class GameData;
class PlayerData;
class TrashComponent;
class TriggerListenerComponent;

class CleanerComponent : public CleaningTool {
 public:
  std::vector<Ref<TrashComponent>> trash;  // heaps in reach
  bool ready = true;
  Ref<GameData> game;
  PlayerData* player = nullptr;
  Ref<Animator> anim;

  void PreStart(TriggerListenerComponent& toucher, GameData& gameData, PlayerData& playerData,
                Animator* animator) override;
  void Touched(Transform& target);
  void UnTouched(Transform& target);
  void Upd(bool move) override;
  void Harvest();

  void Fields(FieldVisitor& f) override;

 private:
  // The saved hit points of `heap`, or null when its room or entry is missing.
  float* HitPoints(const TrashComponent& heap) const;
  void Destroyed(TrashComponent& heap);
};
