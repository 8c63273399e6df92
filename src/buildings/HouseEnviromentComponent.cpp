// HouseEnviromentComponent: its place in the room's lists, the refresh, and the unlock rule.
#include "buildings/HouseEnviromentComponent.h"

#include "buildings/HouseDecorComponent.h"
#include "buildings/HousePurchase.h"
#include "buildings/HouseRoomComponent.h"
#include "data/RoomConfig.h"
#include "data/RoomData.h"
#include "engine/Reflection.h"
#include "engine/physics/Collider.h"
#include "ui/PopScale.h"

// Ties a furnishing to its entry in the room's record and to its price, and shows which grade was
// bought and whether it is on offer. Spawn hands out the index during the layout pass;
// SavedUpgrade and Price use it later, so a type's list in the record and its cost list in the
// config must keep the same order. PreStart reads the saved grade first, because the offer depends
// on it, and then shows the matching model.
std::vector<EnviromentLevelType>& HouseEnviromentComponent::ListOf(RoomData& room, EnviromentType type) {
  switch (type) {
    case EnviromentType::window: return room.windows;
    case EnviromentType::chair: return room.chairs;
    case EnviromentType::table: return room.tables;
    case EnviromentType::wardrobe: return room.wardrobes;
    case EnviromentType::bedside: return room.pedestals;
    case EnviromentType::recreation: return room.recreations;
  }
  // Reached only by a value outside the cases above. A reference has to refer to some list,
  // whereas CostsOf can answer null.
  return room.windows;
}

const std::vector<float>* HouseEnviromentComponent::CostsOf(const RoomConfig& config, EnviromentType type) {
  switch (type) {
    case EnviromentType::window: return &config.windowsCosts;
    case EnviromentType::chair: return &config.chairsCosts;
    case EnviromentType::table: return &config.tablesCosts;
    case EnviromentType::wardrobe: return &config.wardrobesCosts;
    case EnviromentType::bedside: return &config.pedestalsCosts;
    case EnviromentType::recreation: return &config.recreationsCosts;
  }
  return nullptr;
}

std::optional<float> HouseEnviromentComponent::Price(EnviromentLevelType grade, const HouseConfig& house) const {
  if (!room || !room->config || number < 0) return std::nullopt;
  const std::vector<float>* costs = CostsOf(*room->config, type);
  if (!costs || static_cast<size_t>(number) >= costs->size()) return std::nullopt;
  // With costs of 100 and 150, number 1 picks 150, and a grade factor of 2 makes the price 300.
  return (*costs)[static_cast<size_t>(number)] * PriceFactor(house, grade);
}

void HouseEnviromentComponent::Awake() {
  // NOTE: gathered when the object wakes: the finishing sequence refreshes it before it starts.
  if (!collider.empty()) return;
  for (BoxCollider* box : gameObject().GetComponents<BoxCollider>()) collider.emplace_back(box);
}

HouseEnviromentComponent& HouseEnviromentComponent::Spawn(HouseRoomComponent& owner) {
  gameObject().SetActive(true);
  room = &owner;
  owner.enviroments.emplace_back(this);
  std::vector<EnviromentLevelType>& list = ListOf(*owner.room, type);
  // The size before the push is the index of the entry about to be added: a room's third chair
  // gets number 2.
  number = static_cast<int32_t>(list.size());
  list.push_back(EnviromentLevelType::None);
  return *this;
}

EnviromentLevelType HouseEnviromentComponent::SavedUpgrade() const {
  if (!room || !room->room || number < 0) return EnviromentLevelType::None;
  const std::vector<EnviromentLevelType>& list = ListOf(*room->room, type);
  // A record with fewer entries than the layout reads as not bought, instead of reaching past the
  // list's end.
  return static_cast<size_t>(number) < list.size() ? list[static_cast<size_t>(number)] : EnviromentLevelType::None;
}

bool HouseEnviromentComponent::Offered() const {
  // An item that is already bought is never on offer, so its grade cannot be changed by a second
  // purchase.
  if (!room || !room->cleared || !room->room || upgrade != EnviromentLevelType::None) return false;
  // Number 3 needs two purchases, as 2 >= 3 - 1. The test is >= and not ==, so that an item passed
  // over earlier is still on offer after a refresh.
  return room->room->upgradesCount >= enviromentNumber - 1;
}

void HouseEnviromentComponent::SetOffered(bool offered) {
  // The marker and the colliders change together, so the item does not react to touch while its
  // marker is off. The saved grade is not affected.
  if (toucher) toucher->SetActive(offered);
  for (const Ref<BoxCollider>& box : collider)
    if (box) box->SetEnabled(offered);
}

void HouseEnviromentComponent::PreStart() {
  upgrade = SavedUpgrade();
  SetOffered(Offered());
  const int grade = static_cast<int>(upgrade);
  // At most one model stays on; a grade past the end of the list switches them all off.
  for (size_t i = 0; i < models.size(); ++i)
    if (models[i]) models[i]->SetActive(grade == static_cast<int>(i));
  PopScale(transform(), {0.0f, 1.0f, 0.0f});
}

void HouseEnviromentComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("enviromentNumber", enviromentNumber);
  f("Name", Name);
  // NOTE: a component entry of a content file keeps "type" for its class name.
  f("enviromentType", type);
  f("toucher", toucher);
  f("collider", collider);
  f("models", models);
  f("upgrade", upgrade);
  f("decors", decors);
  f("icons", icons);
  f("room", room);
  f("number", number);
}
