// TraderSystem: the level's traders. It lists them in GameData, opens the trade screen while the
// player stands at an open trader and closes it when the player leaves, and switches the
// screen's side arrow on exactly while the bag is full.
#pragma once

#include "buildings/TraderComponent.h"
#include "economy/StandSystem.h"
#include "economy/TraderScreen.h"

class FinalizeLoading;

class TraderSystem : public StandSystem<TraderComponent, TraderScreen> {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it fills GameData's trader map

  void OnInit() override;
  void OnUpdate() override;

 protected:
  const char* SystemName() const override { return "TraderSystem"; }
  std::vector<Ref<TraderComponent>>& List() const override { return game->traderHouse; }
  TransformMap<TraderComponent>& Map() const override { return game->dictTransTrader; }
};
