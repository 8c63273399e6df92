// UpgradesSystem: the level's upgrade stands and the application of the personal upgrade
// levels. It lists the stands in GameData, opens the upgrade screen while the player stands at
// an open stand, applies the levels to the character at start and after every purchase
// (SignalSetParams), and switches the screen's side arrow on while something is affordable.
#pragma once

#include "buildings/UpgradesComponent.h"
#include "economy/StandSystem.h"
#include "economy/UpgradesScreen.h"

class FinalizeLoading;

class UpgradesSystem : public StandSystem<UpgradesComponent, UpgradesScreen> {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it fills GameData's stand map, listens to a signal

  void OnInit() override;
  void OnUpdate() override;
  // The levels onto the character's freezing, harvester and outfit; then the screen and a save.
  void SetParams();

 protected:
  const char* SystemName() const override { return "UpgradesSystem"; }
  std::vector<Ref<UpgradesComponent>>& List() const override { return game->upgradeHouses; }
  TransformMap<UpgradesComponent>& Map() const override { return game->dictTransUpgrader; }

 private:
  bool AnythingAffordable() const;
};
