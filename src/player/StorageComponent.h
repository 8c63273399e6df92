// StorageComponent: the pile that workers fill and the player empties. Items sit on a grid
// below `point`: `rows` along x, then `columns` such rows along z, then a new layer higher up.
// The pile's content is saved as PlayerData.storage, one entry per item; it holds at most
// kMaxStoragePile items, and one arriving at a full pile is gone.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Transform.h"

class DroppedResourceComponent;
class GameData;
class PlayerData;

class StorageComponent : public Component {
 public:
  glm::vec3 offset{0.3f, 0.3f, 0.3f};  // grid spacing along x, y and z
  int32_t rows = 6;                    // slots along x
  int32_t columns = 3;                 // slots along z
  Ref<Transform> point;                // the grid's origin; items become its children
  std::vector<Ref<DroppedResourceComponent>> reses;  // items in the pile, oldest first
  GameData* game = nullptr;
  PlayerData* player = nullptr;

  void PreStart(GameData& game, PlayerData& player);
  void Add(DroppedResourceComponent& res);
  // The grid's origin: `point`, or the pile itself when the scene left it unset.
  Transform& Origin() const { return point ? *point : transform(); }
  // The world position of slot `index`.
  glm::vec3 SlotPosition(int32_t index) const;

  void Fields(FieldVisitor& f) override;
};
