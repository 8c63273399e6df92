// PlayerClothComponent: the outfit pieces on the character. Element i of each list is the piece
// for upgrade level i; exactly the piece of the current level is shown.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class PlayerClothComponent : public Component {
 public:
  std::vector<Ref<GameObject>> clothes;  // by the cold-resistance level
  std::vector<Ref<GameObject>> axes;     // by the harvest level
  std::vector<Ref<GameObject>> bags;     // by the capacity level
  std::vector<Ref<GameObject>> boots;    // by the speed level

  // A level beyond the end of a list hides every piece of that list.
  void Set(int clothLevel, int axesLevel, int speedLevel, int bagLevel);

  void Fields(FieldVisitor& f) override;
};
