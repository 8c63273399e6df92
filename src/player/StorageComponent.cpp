// The storage pile's bookkeeping: what arrives is appended both to the pile and to the save.
#include "player/StorageComponent.h"

#include <algorithm>
#include <cassert>

#include "data/PlayerData.h"
#include "data/RecordLimits.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "player/DroppedResourceComponent.h"
#include "util/My.h"

void StorageComponent::PreStart(GameData& game, PlayerData& player) {
  this->game = &game;
  this->player = &player;
  ExpectSet(*this, point);
  if (rows < 1 || columns < 1) {
    Log::Error("StorageComponent on '{}': rows ({}) and columns ({}) must both be at least 1; "
               "using 1 for the one that is not",
               gameObject().name, rows, columns);
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
  }
}

void StorageComponent::Add(DroppedResourceComponent& res) {
  assert(player && "PreStart hands the storage its player record before anything arrives");
  // A full pile takes no more: the record keeps what it can load back.
  if (player->storage.size() >= kMaxStoragePile) {
    engine().Destroy(res.gameObject());
    return;
  }
  reses.emplace_back(res);
  player->storage.push_back(res.type);
}

// With the default 6 by 3 grid a layer holds 18 items, so index 18 opens the second layer.
glm::vec3 StorageComponent::SlotPosition(int32_t index) const {
  return Origin().position() + My::RowColumn(index, rows, columns, offset);
}

void StorageComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("offset", offset);
  f("rows", rows);
  f("columns", columns);
  f.Required("point", point, "the pile is laid out from the storage's own position instead");
  f("reses", reses);
}
