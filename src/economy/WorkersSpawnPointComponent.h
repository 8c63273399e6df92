// WorkersSpawnPointComponent: where new and restored workers appear. Its marker is visible
// while the level is authored and hidden once the game starts.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class WorkersSpawnPointComponent : public Component {
 public:
  Ref<GameObject> marker;  // the authoring mesh

  WorkersSpawnPointComponent& PreStart();

  void Fields(FieldVisitor& f) override;
};
