// LevelComponent: the root of a level template. It carries the level's outdoor objects and
// resource nodes ready-made: the level tool (app/PrepareLevel, run by `frostfire
// --prepare-level`) fills and orders them, so play only reads them.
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

  void Upd() {}

  void Fields(FieldVisitor& f) override;
};
