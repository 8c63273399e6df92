// BedComponent: the refresh from the saved grade, the pop, and the signal of a bought bed.
#include "buildings/BedComponent.h"

#include "buildings/HousePurchase.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/SignalBedUpgraded.h"
#include "data/RoomConfig.h"
#include "data/RoomData.h"
#include "engine/Reflection.h"
#include "engine/physics/Collider.h"
#include "ui/PopScale.h"

// Rebuilds what a bed shows and whether it can be touched from its room's record. PreStart copies
// the recorded grade into `upgrade`, and Offered then reads it to decide whether SetOffered turns
// the marker and colliders on. The colliders have to be gathered by then, or only the marker would
// switch; a list that is already filled is kept.
void BedComponent::Awake() {
  // NOTE: gathered when the object wakes, not at its first frame: the level's finishing
  // sequence refreshes every bed before any component of the level has started.
  if (!collider.empty()) return;
  for (BoxCollider* box : gameObject().GetComponents<BoxCollider>()) collider.emplace_back(box);
}

bool BedComponent::Offered() const {
  if (upgrade != EnviromentLevelType::None || !room || !room->cleared || !room->room) return false;
  // Only bed 1 waits for another: with a record of {None, None} it stays off until beds[0] holds a
  // grade.
  if (number != 1) return true;
  const auto& beds = room->room->beds;
  return !beds.empty() && beds[0] != EnviromentLevelType::None;
}

void BedComponent::SetOffered(bool offered) {
  if (toucher) toucher->SetActive(offered);
  for (const Ref<BoxCollider>& box : collider)
    if (box) box->SetEnabled(offered);
}

std::optional<float> BedComponent::Price(EnviromentLevelType grade, const HouseConfig& house) const {
  if (!room || !room->config || number < 0) return std::nullopt;
  const std::vector<float>& costs = room->config->bedsCosts;
  if (static_cast<size_t>(number) >= costs.size()) return std::nullopt;
  // With costs {100, 150} and a factor of 2, bed 1 costs 150 * 2 = 300.
  return costs[static_cast<size_t>(number)] * PriceFactor(house, grade);
}

void BedComponent::PreStart() {
  for (const Ref<Transform>& point : workersSpawnPoints)
    if (point) point->gameObject().SetActive(false);
  // Reset first, so a bed with no entry in the record counts as unbought; it must be settled
  // before Offered reads it.
  upgrade = EnviromentLevelType::None;
  if (room && room->room && number >= 0 && static_cast<size_t>(number) < room->room->beds.size())
    upgrade = room->room->beds[static_cast<size_t>(number)];
  SetOffered(Offered());
  const int grade = static_cast<int>(upgrade);
  // Grade 2 turns on models[1] alone.
  for (size_t i = 0; i < models.size(); ++i)
    if (models[i]) models[i]->SetActive(grade == static_cast<int>(i) + 1);
  PopScale(transform(), {1.0f, 0.0f, 1.0f});
  if (upgrade != EnviromentLevelType::None) Signals::Get<SignalBedUpgraded>().Dispatch(this, -1);
}

void BedComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("workersSpawnPoints", workersSpawnPoints);
  f("toucher", toucher);
  f("collider", collider);
  f("models", models);
  f("upgrade", upgrade);
  f("icons", icons);
  f("room", room);
  f("number", number);
}
