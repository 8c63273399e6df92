// WorkerClothComponent: a worker's random outfit. Each of the six lists holds the variants of
// one piece; exactly one variant of each is shown, drawn afresh at every creation.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class WorkerClothComponent : public Component {
 public:
  std::vector<Ref<GameObject>> boots;
  std::vector<Ref<GameObject>> hands;
  std::vector<Ref<GameObject>> hats;
  std::vector<Ref<GameObject>> heads;
  std::vector<Ref<GameObject>> jackets;
  std::vector<Ref<GameObject>> pants;

  WorkerClothComponent& PreStart();
  // Shows one element drawn uniformly, hiding the others; an empty list draws nothing.
  void Set(std::vector<Ref<GameObject>>& sets);

  void Fields(FieldVisitor& f) override;
};
