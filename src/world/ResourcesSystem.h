// ResourcesSystem: sets up the level's resource nodes from ResourcesConfig and registers them for
// contact look-ups; answers every strike (SignalHarvest) by dropping that many items by the node.
#pragma once

#include <cstdint>

#include "framework/GameSystem.h"

class ResourceComponent;
class FinalizeLoading;

class ResourcesSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it reads GameData.level and listens to a signal
  void OnInit() override;
  // Listener of SignalHarvest.
  void Harvest(ResourceComponent* res, int32_t count);
};
