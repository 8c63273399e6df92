// TraderSystem: the level's traders. It lists them in GameData, opens the trade screen while the
// player stands at an open trader and closes it when the player leaves, and switches the
// screen's side arrow on exactly while the bag is full.
#pragma once

#include "engine/Transform.h"
#include "framework/GameSystem.h"

class FinalizeLoading;
class TraderScreen;

class TraderSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it fills GameData's trader map

  Ref<TraderScreen> screen;  // found at OnInit

  void OnInit() override;
  void OnUpdate() override;
  // The contact handlers of every trader's relay; `trader` is the relay's own transform.
  void Touched(Transform& target, Transform& trader);
  void UnTouched(Transform& target);

  void Fields(FieldVisitor& f) override;

 private:
  bool IsPlayer(const Transform& target) const;
};
