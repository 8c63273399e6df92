// HarvesterComponent: the striking of the player and of every worker. While the character stands
// still, each strike hits every available node in reach, then the tool cools down for `cd`
// seconds. Nodes come into reach through the character's reach relay.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class Animator;
class GameData;
class ResourceComponent;
class TriggerListenerComponent;
struct SignalHarvest;

class HarvesterComponent : public Component {
 public:
  Ref<GameObject> tool;  // the tool in the hand, shown only while striking
  std::vector<Ref<ResourceComponent>> reses;  // nodes in reach, in the order contact began
  float cd = 0;          // seconds between strikes
  float damage = 1;      // health taken from each node per strike
  bool ready = true;     // a strike may be made
  GameData* game = nullptr;
  SignalHarvest* signal = nullptr;
  Ref<Animator> anim;
  bool toolActive = false;
  bool isPlayer = false;

  // Wires the harvester to its character: the reach relay, the world and the animator.
  void PreStart(Ref<TriggerListenerComponent> toucher, GameData& game, Ref<Animator> anim, bool isPlayer);
  // Per frame: move is true while the character walks; a walking character never strikes.
  void Upd(bool move);
  void ToolActive(bool move);
  void Harvest();

  // Contact handlers of the reach relay.
  void Touched(Transform& target);
  void UnTouched(Transform& target);

  void Fields(FieldVisitor& f) override;
};
