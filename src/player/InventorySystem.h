// InventorySystem: the bag. Items the player touches go into it while the load is below the
// capacity, each with a "+1" floating text and a save; a full bag refuses them and shows its
// cue for 2 s. It also drives the bag's counters every frame.
#pragma once

#include "engine/Transform.h"
#include "framework/GameSystem.h"

class FloatingTextComponent;
class InventoryScreen;
class FinalizeLoading;

class InventorySystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it reads GameData.Player
  Ref<FloatingTextComponent> floatinTextPrefab;  // the "+1" text's template
  Ref<Transform> parent;                         // UI parent of the floating texts
  Ref<InventoryScreen> screen;                   // found at OnInit
  float bagFullTimer = 0;                        // time left for the full-bag cue
  bool bagFullShow = false;

  void OnInit() override;
  void OnUpdate() override;
  // Contact handler of the player's reach relay.
  void Touched(Transform& target);

  void Fields(FieldVisitor& f) override;

 private:
  void ShowBagFull(bool show);
};
