// UpgradesSystem: the level's upgrade stands and the application of the personal upgrade
// levels. It lists the stands in GameData, opens the upgrade screen while the player stands at
// an open stand, applies the levels to the character at start and after every purchase
// (SignalSetParams), and switches the screen's side arrow on while something is affordable.
#pragma once

#include "engine/Transform.h"
#include "framework/GameSystem.h"

class FinalizeLoading;
class UpgradesScreen;

class UpgradesSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it fills GameData's stand map, listens to a signal

  Ref<UpgradesScreen> screen;  // found at OnInit

  void OnInit() override;
  void OnUpdate() override;
  // The levels onto the character's freezing, harvester and outfit; then the screen and a save.
  void SetParams();
  // The contact handlers of every stand's relay; `upgrader` is the relay's own transform.
  void Touched(Transform& target, Transform& upgrader);
  void UnTouched(Transform& target);

  void Fields(FieldVisitor& f) override;

 private:
  bool IsPlayer(const Transform& target) const;
  bool AnythingAffordable() const;
};
