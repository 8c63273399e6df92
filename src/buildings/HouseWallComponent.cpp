// HouseWallComponent: choosing the closed wall or the doorway for a wall level.
#include "buildings/HouseWallComponent.h"

#include "buildings/HouseRoomComponent.h"
#include "data/HouseData.h"
#include "data/RoomConfig.h"
#include "engine/Reflection.h"

namespace {
// Picks which wall model is visible for a level. Set shows the closed model of a plain wall
// directly; for a door wall it asks Open, then swaps between doorway and closed models and
// switches the blocking collider to match. A level without a matching index hides the models it
// goes through: with four of them, level 4 or -1 shows none.
void ShowOnly(const std::vector<Ref<GameObject>>& models, size_t count, int32_t level) {
  for (size_t i = 0; i < count && i < models.size(); ++i)
    if (models[i]) models[i]->SetActive(static_cast<int32_t>(i) == level);
}
void HideAll(const std::vector<Ref<GameObject>>& models, size_t count) {
  for (size_t i = 0; i < count && i < models.size(); ++i)
    if (models[i]) models[i]->SetActive(false);
}
}  // namespace

// With the house at level 2, rooms that need 1 and 3 keep the door closed; a door with no rooms
// listed counts as open.
bool HouseWallComponent::Open(bool opened) const {
  if (opened) return true;
  for (const Ref<HouseRoomComponent>& room : rooms) {
    // A room that cannot tell its level (no record or config yet) keeps the wall closed.
    if (!room || !room->house || !room->config) return false;
    if (room->house->level < room->config->houseLevelNeed) return false;
  }
  return true;
}

void HouseWallComponent::Set(int32_t level, bool opened) {
  // This length limits the doorway list too, so doorway entries past it are left as they are.
  const size_t count = simpleModels.size();
  if (!door) {
    ShowOnly(simpleModels, count, level);
    return;
  }
  if (Open(opened)) {
    ShowOnly(doorsModels, count, level);
    HideAll(simpleModels, count);
    if (simpleCollider) simpleCollider->SetActive(false);
  } else {
    HideAll(doorsModels, count);
    ShowOnly(simpleModels, count, level);
    if (simpleCollider) simpleCollider->SetActive(true);
  }
}

void HouseWallComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("door", door);
  f("simpleCollider", simpleCollider);
  f("simpleModels", simpleModels);
  f("doorsModels", doorsModels);
  f("rooms", rooms);
}
