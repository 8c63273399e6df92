// StorageSystem: rebuilds the saved storage pile at start-up and, while the player stands at
// the pile, moves one item every flyResTime seconds into the bag, newest first, until the pile
// is empty or the bag is full.
#pragma once

#include <cstddef>

#include "engine/Transform.h"
#include "framework/GameSystem.h"

class FinalizeLoading;

class StorageSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it reads GameData.storage and GameData.Player
  float flyResTime = 0.1f;  // seconds between two items taken
  float flyResTimer = 0;
  bool touched = false;     // the player touches the storage

  void OnInit() override;
  void OnUpdate() override;
  // Contact handlers of the player's reach relay.
  void Touched(Transform& target);
  void DeTouched(Transform& target);

  // Puts the saved pile's entries from `from` on into the pile (at start all of them; later the
  // ones added to the record at once); a stop request cuts it short and holds every save of the run.
  void ShowSaved(size_t from);

  void Fields(FieldVisitor& f) override;

 private:
  // How often the rebuild of a saved pile looks for a stop request.
  static constexpr size_t kStopCheckEvery = 256;
};
