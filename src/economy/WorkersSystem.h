// WorkersSystem: creates the workers a bought bed brings, restores the saved ones at load,
// feeds a hungry worker the player touches with bread, and drives every worker, its bubble
// and the HUD counter each frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Transform.h"
#include "framework/GameSystem.h"

class BedComponent;
class FinalizeLoading;
class GameCamera;
class WorkerComponent;
class WorkerWindow;
class WorkersScreen;
class WorkersSpawnPointComponent;

class WorkersSystem : public Tarvel::GameSystem {
 public:
  // It reads the house, the player and the camera from GameData, and must not hear the beds'
  // start-up dispatches of the finishing sequence.
  using ComesAfter = Tarvel::After<FinalizeLoading, GameCamera>;

  Ref<WorkerComponent> workerPrefab;
  Ref<WorkerWindow> workerWindowPrefab;
  Ref<Transform> parent;  // the bubbles' canvas parent
  std::vector<Ref<WorkerWindow>> windows;
  Ref<WorkersScreen> screen;
  Ref<WorkersSpawnPointComponent> spawnPoint;

  void OnInit() override;
  void OnUpdate() override;
  // A bed was bought (index -1: new workers, two for a Hard bed) or a record is restored.
  void SpawnWorker(BedComponent* bed, int32_t index);
  WorkerComponent* InstantinateWorker(BedComponent& bed, int32_t index, int32_t pointNumber);
  // The player's reach relay met something: feeds a hungry worker.
  void Touched(Transform& target);

  void Fields(FieldVisitor& f) override;

 private:
  void Restore();
};
