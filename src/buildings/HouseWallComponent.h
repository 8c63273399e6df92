// HouseWallComponent: one stretch of the house's walls, with a look per wall level. A `door`
// wall lies between rooms: it stays closed (model and blocking collider) until every room it
// belongs to is open, then shows its doorway.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class HouseRoomComponent;

class HouseWallComponent : public Component {
 public:
  bool door = false;
  Ref<GameObject> simpleCollider;              // blocks the way while the wall is closed
  std::vector<Ref<GameObject>> simpleModels;   // the closed wall, per wall level
  std::vector<Ref<GameObject>> doorsModels;    // the doorway, per wall level
  std::vector<Ref<HouseRoomComponent>> rooms;  // the rooms whose volume holds the wall

  // Shows the wall at `level`; `opened` forces a doorway open.
  void Set(int32_t level, bool opened);
  // Whether a door wall shows its doorway now (every room of it has its house level).
  bool Open(bool opened) const;

  void Fields(FieldVisitor& f) override;
};
