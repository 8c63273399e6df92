// HouseComponent: opening through the campfire, showing a level, and the layout pass.
#include "buildings/HouseComponent.h"

#include "buildings/BedComponent.h"
#include "buildings/CampfireComponent.h"
#include "buildings/HouseDecorComponent.h"
#include "buildings/HouseDirtComponent.h"
#include "buildings/HouseEnviromentComponent.h"
#include "buildings/HouseIceComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/HouseWallComponent.h"
#include "buildings/TrashComponent.h"
#include "data/CampFireLevel.h"
#include "data/GameData.h"
#include "data/HouseConfig.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "framework/PlumeauHelper.h"
#include "player/TriggerListenerComponent.h"
#include "util/My.h"

namespace {
// Opens the house once its campfire is high enough, shows the floor and rooms for its level, and
// rebuilds its lists and record for authoring. In play the campfire's event leads to FirstUpgrade,
// which sets level 1 and calls Upgrade. Upgrade only shows the level, so whoever changes it must
// write house->level beforehand. Calculate works the other way, deriving a fresh record at level 0
// from the objects below the house.
constexpr float kGuardTime = 3.0f;

template <class T>
std::vector<Ref<T>> Refs(const std::vector<T*>& list) {
  // The braces hold two iterators, not two elements, so each pointer in the list becomes one Ref,
  // in the same order.
  return {list.begin(), list.end()};
}
}  // namespace

void HouseComponent::Start() {
  if (campfire) campfire->upgrade.AddListener(*this, [this] { FirstUpgrade(); });
}

void HouseComponent::FirstUpgrade() {
  // The campfire's level decides, not the moment it rose: a quit before this call, or a record
  // from before the house, has the campfire at or past the level while the house is still closed.
  if (!campfire || !campfire->data || !house || house->level != 0 || campfire->data->level < campfireLevel) return;
  // Written before Upgrade, which picks the floor by this value. As the level is no longer 0,
  // later campfire events stop at the check above.
  house->level = 1;
  Upgrade(false, false);
  if (game) game->RequestSave();
}

const CampFireLevel* HouseComponent::NextPrice() const {
  if (!house || !config || house->level < 1 || house->level >= kTopLevel) return nullptr;
  // At level 2 the row is 1, which holds the price of level 3. The pointer returned leads into the
  // config's own table, so nothing is copied.
  const size_t row = static_cast<size_t>(house->level) - 1;
  return row < config->levels.size() ? &config->levels[row] : nullptr;
}

void HouseComponent::Upgrade(bool preset, bool test) {
  // During the guard time a further call does nothing at all, previews included.
  if (upgrading || !house) return;
  if (!preset) PlumeauHelper::Instance().CustomEvent("upgrade_house", Pair("level", house->level));
  // A preview leaves the flag false, so it starts no wait and can be repeated at once.
  upgrading = !test;
  // Floors count from 0 and levels from 1: at level 3 only floors[2] is active, and at level 0
  // none is.
  for (size_t i = 0; i < floors.size(); ++i)
    if (floors[i]) floors[i]->SetActive(static_cast<int32_t>(i) + 1 == house->level);
  for (const Ref<HouseRoomComponent>& room : rooms)
    if (room) room->Upgrade(test);
  if (upgrading) My::Wait(*this, kGuardTime, [this] { upgrading = false; });
}

void HouseComponent::PreStart() {
  for (const Ref<HouseRoomComponent>& room : rooms)
    if (room) room->PreStart();
}

void HouseComponent::Calculate() {
  if (!house) house = std::make_shared<HouseData>();
  // The record is emptied in place rather than replaced, so those sharing the pointer go on seeing
  // the same one.
  house->level = 0;
  house->rooms.clear();
  GameObject& root = gameObject();
  const auto allBeds = root.GetComponentsInChildren<BedComponent>(true);
  const auto allRooms = root.GetComponentsInChildren<HouseRoomComponent>(true);
  const auto walls = root.GetComponentsInChildren<HouseWallComponent>(true);
  const auto ices = root.GetComponentsInChildren<HouseIceComponent>(true);
  const auto envs = root.GetComponentsInChildren<HouseEnviromentComponent>(true);
  const auto heaps = root.GetComponentsInChildren<TrashComponent>(true);
  const auto decals = root.GetComponentsInChildren<HouseDirtComponent>(true);
  // The fields keep Refs, while the raw lists stay in use below as the arguments of each room's
  // Calculate.
  beds = Refs(allBeds);
  rooms = Refs(allRooms);
  allWalls = Refs(walls);
  allIces = Refs(ices);
  enviroments = Refs(envs);
  trash = Refs(heaps);
  dirts = Refs(decals);
  decor.clear();
  // Links left by an earlier pass are dropped before the rooms are laid out, so that a repeated
  // pass does not build on old ones.
  for (HouseWallComponent* wall : walls) wall->rooms.clear();
  for (HouseIceComponent* ice : ices) {
    ice->room.reset();
    ice->gameObject().SetActive(true);
  }
  for (size_t i = 0; i < allRooms.size(); ++i) {
    HouseRoomComponent& room = *allRooms[i];
    // A mismatch is only reported; the room is still laid out and recorded at position i.
    if (room.number != static_cast<int32_t>(i))
      Log::Error("HouseComponent on '{}': the room '{}' has number {} but is room {} of the house; the cleaner and "
                 "the workers find rooms by position",
                 root.name, room.gameObject().name, room.number, i);
    room.Calculate(walls, ices, allBeds, envs, heaps, decals);
    // Pushed in loop order, so entry i of the record is room i. CleanerComponent::HitPoints relies
    // on this when it uses a room's number as the index.
    house->rooms.push_back(room.room);
    room.house = house;
    // Each heap's health becomes its starting hit points in the record; strikes lower this entry
    // and leave the component's own value alone.
    for (const Ref<TrashComponent>& heap : room.trash)
      if (heap) room.room->trash.push_back(heap->health);
  }
  ShowTrash();
}

void HouseComponent::TestFrom0To4() {
  if (testLevel < 0 || testLevel > kTopLevel || !house) return;
  house->level = testLevel;
  // Each room holds its own pointer to the house record, so it is set before Upgrade reaches the
  // rooms.
  for (const Ref<HouseRoomComponent>& room : rooms)
    if (room) room->house = house;
  // The first true keeps the preview out of the analytics, the second keeps it from starting the
  // guard time.
  Upgrade(true, true);
}

void HouseComponent::SetIce(bool active) {
  for (const Ref<HouseIceComponent>& ice : allIces)
    if (ice) ice->gameObject().SetActive(active);
}
void HouseComponent::SetTrash(bool active) {
  for (const Ref<TrashComponent>& heap : trash)
    if (heap) heap->gameObject().SetActive(active);
  // The dirt decals are switched together with the heaps.
  for (const Ref<HouseDirtComponent>& dirt : dirts)
    if (dirt) dirt->gameObject().SetActive(active);
}
void HouseComponent::SetEnviroments(bool active) {
  for (const Ref<HouseEnviromentComponent>& env : enviroments)
    if (env) env->gameObject().SetActive(active);
  // Beds count as furnishings here, though they are kept in a list of their own.
  for (const Ref<BedComponent>& bed : beds)
    if (bed) bed->gameObject().SetActive(active);
}
void HouseComponent::ShowIce() { SetIce(true); }
void HouseComponent::HideIce() { SetIce(false); }
void HouseComponent::ShowTrash() { SetTrash(true); }
void HouseComponent::HideTrash() { SetTrash(false); }
void HouseComponent::ShowEnviroments() { SetEnviroments(true); }
void HouseComponent::HideEnviroments() { SetEnviroments(false); }

void HouseComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("campfire", campfire);
  f("campfireLevel", campfireLevel);
  f("config", config);
  f.Required("toucher", toucher, "the house cannot be paid");
  f("rooms", rooms);
  f("house", house);
  f("allWalls", allWalls);
  f("allIces", allIces);
  f("beds", beds);
  f("enviroments", enviroments);
  f("floors", floors);
  f("trash", trash);
  f("dirts", dirts);
  f("decor", decor);
  f("upgrading", upgrading);
  f("testLevel", testLevel);
}
