// WorkerComponent: one hired worker and its order machine. Fed, it loots loose items, harvests
// the free node nearest the house and carries its load to the storage pile; hungry, it goes back
// to its bed spot and waits for bread. It notices hunger only when its current task ends.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "data/WorkerData.h"
#include "engine/Component.h"
#include "engine/Transform.h"

class Animator;
class BedComponent;
class CharFreezingComponent;
class DroppedResourceComponent;
class FootStepsComponent;
class GameData;
class HarvesterComponent;
class NavMeshAgent;
class ResourceComponent;
class TriggerListenerComponent;
class WorkerClothComponent;
class WorkerWindow;
class WorkersConfig;

class WorkerComponent : public Component {
 public:
  // The record is shared with PlayerData.workers once the worker is listed there.
  std::shared_ptr<WorkerData> data = std::make_shared<WorkerData>();
  Ref<BedComponent> bed;
  OrderType order = OrderType::Harvest;
  Ref<Transform> target;  // kept for the record's shape; no behaviour reads it
  std::vector<Ref<DroppedResourceComponent>> inHands;  // in pick-up order
  Ref<ResourceComponent> res;                          // the node chosen for Harvest
  Ref<DroppedResourceComponent> dropped;               // the item chosen for Loot
  Ref<Animator> anim;
  Ref<WorkerClothComponent> cloth;
  Ref<TriggerListenerComponent> trigger;  // body relay: warm zones
  Ref<TriggerListenerComponent> toucher;  // reach relay: nodes, items, the storage
  Ref<NavMeshAgent> agent;
  Ref<FootStepsComponent> footSteps;
  Ref<CharFreezingComponent> freeze;
  Ref<HarvesterComponent> harvester;
  Ref<Transform> inventoryPoint;  // carried items stack here
  Ref<WorkerWindow> screen;
  float currentSpeed = 0;
  glm::vec3 oldPos{0.0f};
  WorkersConfig* workers = nullptr;
  GameData* game = nullptr;

  WorkerComponent& PreStart(WorkersConfig& workers, BedComponent& bed, GameData& game);
  // Each frame, from WorkersSystem.
  void Upd();
  void Speed();
  // Chooses the next order: hunger, a full load, loose items, a partial load, a node, waiting.
  void GetTarget();
  void Feed();
  // Contact begins on the reach relay: picking up while looting, delivering at the storage.
  void Touched(Transform& target);

  void OnDestroy() override;
  void Fields(FieldVisitor& f) override;

 private:
  // Lets other workers choose the node and the item this worker no longer pursues.
  void ReleaseMarks();
  void ChooseNode();
  void GoToStorage();
  Transform* Inventory();
};
