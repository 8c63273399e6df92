// LevelComponent: the root of a level template. It carries the level's outdoor objects and
// resource nodes ready-made: the level tool (Calculate, run by `frostfire --prepare-level`)
// fills and orders them, so play only reads them.
#pragma once

#include <vector>

#include "engine/Component.h"

class OutsideEnviromentComponent;
class ResourceComponent;

class LevelComponent : public Component {
 public:
  // Like GameData's lists, plain pointers: the objects live as long as the level.
  std::vector<OutsideEnviromentComponent*> enviroments;  // every one below the level
  std::vector<ResourceComponent*> reses;                 // nearest to the house first

  LevelComponent& PreStart();
  void Upd() {}

  // Level preparation, not called during play: lays out the house (HouseComponent::Calculate),
  // collects the lists, measures each node's dist to the house's feeding zone, hides the warm
  // models of the nodes, scatters the scale and heading of outdoor objects not marked `fix` (random draws
  // from the engine's seeded source, so a seed gives one result) and orders the nodes by dist.
  void Calculate();

  void Fields(FieldVisitor& f) override;
};
