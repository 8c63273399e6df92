// HouseRoomComponent: the room's layout, its level reaction and its clean-up state.
#include "buildings/HouseRoomComponent.h"

#include <algorithm>

#include "buildings/BedComponent.h"
#include "buildings/HouseDirtComponent.h"
#include "buildings/HouseEnviromentComponent.h"
#include "buildings/HouseIceComponent.h"
#include "buildings/HouseWallComponent.h"
#include "buildings/TrashComponent.h"
#include "buildings/HouseDecorComponent.h"
#include "data/HouseData.h"
#include "data/RoomConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Shortcuts.h"
#include "util/My.h"
#include "world/SignalShowObject.h"

namespace {
// Collects the walls, ice, beds, furnishings, trash and dirt that lie inside a room's boxes, then
// keeps them in step with the house level and the trash record. Calculate rebuilds the lists from
// nothing, and the other methods walk the lists it left. A new house level arrives through Upgrade
// and a change in the trash through ClearCheck. Both can lead to BedsEnv, which has the beds and
// furnishings refresh themselves.
template <class T>
bool Listed(const std::vector<Ref<T>>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
// Moves `child` below `parent` keeping its world placement; a child already there keeps its
// place among its siblings.
void MoveUnder(Component& child, Transform* parent) {
  if (parent && child.transform().parent() != parent) child.transform().SetParent(parent, true);
}
}  // namespace

// With neither a house record nor a config, the level is 0 and the need is 1, so the room counts
// as closed.
int32_t HouseRoomComponent::Level() const { return house ? house->level : 0; }
int32_t HouseRoomComponent::LevelNeed() const { return config ? config->houseLevelNeed : 1; }

void HouseRoomComponent::Calculate(const std::vector<HouseWallComponent*>& allWalls,
                                   const std::vector<HouseIceComponent*>& allIces,
                                   const std::vector<BedComponent*>& allBeds,
                                   const std::vector<HouseEnviromentComponent*>& allEnviroments,
                                   const std::vector<TrashComponent*>& allTrash,
                                   const std::vector<HouseDirtComponent*>& allDirts) {
  // An existing record is refilled in place, so other holders of the shared pointer keep seeing
  // the same object.
  if (!room) room = std::make_shared<RoomData>();
  room->number = number;
  colliders.clear();
  for (BoxCollider* box : gameObject().GetComponents<BoxCollider>()) colliders.emplace_back(box);
  Expect(!colliders.empty(), *this, "the room has no BoxCollider for its volume; nothing is laid out in it");
  ExpectSet(*this, config);

  walls.clear();
  ices.clear();
  beds.clear();
  enviroments.clear();
  trash.clear();
  dirts.clear();
  // The record's lists are emptied along with the component lists. The bed loop below appends one
  // entry per bed, so a second pass would otherwise double them.
  for (auto* list : {&room->beds, &room->pedestals, &room->tables, &room->wardrobes, &room->recreations,
                     &room->windows, &room->chairs})
    list->clear();
  room->trash.clear();

  for (const Ref<BoxCollider>& ref : colliders) {
    BoxCollider& box = *ref;
    box.SetEnabled(false);
    auto inside = [&box](const Component& c) { return My::IsInsideBounds(c.transform().position(), box); };
    for (HouseWallComponent* wall : allWalls) {
      // A room's boxes may overlap. The Listed test takes an object only once, even when it lies
      // inside two of them.
      if (!inside(*wall) || Listed(walls, wall)) continue;
      // The wall's own list is only added to. Clearing it here would drop a neighbouring room that
      // had already claimed the same wall.
      wall->rooms.emplace_back(this);
      walls.emplace_back(wall);
      wall->Set(0, false);
    }
    for (HouseIceComponent* ice : allIces) {
      if (!inside(*ice) || Listed(ices, ice)) continue;
      ice->room = this;
      ices.emplace_back(ice);
      Transform& t = ice->transform();
      // One random factor goes to all three axes, so the block keeps its proportions. Below, only
      // the y angle is replaced.
      t.SetLocalScale(glm::vec3(My::Ran(1.0f, 1.2f)));
      const glm::vec3 euler = t.localEulerAngles();
      t.SetLocalEulerAngles({euler.x, My::Ran(0.0f, 360.0f), euler.z});
      MoveUnder(*ice, iceFolder.get());
    }
    for (BedComponent* bed : allBeds) {
      if (!inside(*bed) || Listed(beds, bed)) continue;
      bed->room = this;
      // The number is the list size before the bed is added, so the first bed gets 0. It matches
      // the index of the entry pushed to the record below.
      bed->number = static_cast<int32_t>(beds.size());
      beds.emplace_back(bed);
      room->beds.push_back(EnviromentLevelType::None);
      MoveUnder(*bed, &transform());
    }
    for (HouseEnviromentComponent* env : allEnviroments) {
      if (!inside(*env) || Listed(enviroments, env)) continue;
      env->Spawn(*this);
      MoveUnder(*env, enviromentsFolder.get());
      env->decors.clear();
      for (HouseDecorComponent* decor : env->gameObject().GetComponentsInChildren<HouseDecorComponent>(true))
        env->decors.emplace_back(decor);
    }
    for (TrashComponent* heap : allTrash) {
      if (!inside(*heap) || Listed(trash, heap)) continue;
      heap->gameObject().SetActive(true);
      heap->number = static_cast<int32_t>(trash.size());
      const size_t n = static_cast<size_t>(heap->number);
      // With two entries in `trashHealth`, heaps 0 and 1 take theirs, while heap 2 gets 0 and is
      // logged below.
      heap->health = config && n < config->trashHealth.size() ? config->trashHealth[n] : 0.0f;
      if (config && n >= config->trashHealth.size())
        Log::Error("RoomConfig of '{}': 'trashHealth' has no entry {} for the heap '{}'; it starts cleaned",
                   gameObject().name, n, heap->gameObject().name);
      trash.emplace_back(heap);
      heap->room = this;
      MoveUnder(*heap, &transform());
    }
    for (HouseDirtComponent* dirt : allDirts) {
      if (!inside(*dirt) || Listed(dirts, dirt)) continue;
      dirt->Spawn(*this);
      dirts.emplace_back(dirt);
      MoveUnder(*dirt, &transform());
    }
  }
}

void HouseRoomComponent::Upgrade(bool test) {
  const int32_t level = Level();
  const int32_t need = LevelNeed();
  for (const Ref<HouseWallComponent>& wall : walls)
    if (wall) wall->Set(std::max(0, level - 1), false);
  for (const Ref<HouseIceComponent>& ice : ices) {
    if (!ice) continue;
    // The preview switches the ice at once and in both directions, so a lower level brings it
    // back. In play a block only melts, and the activeSelf test keeps one that is already gone
    // from being tweened again.
    if (test) {
      ice->gameObject().SetActive(level < need);
    } else if (level >= need && ice->gameObject().activeSelf()) {
      // The tween can run for up to 3 seconds. The captured Ref is tested on completion in case
      // the block has been destroyed by then.
      Ref<GameObject> block(&ice->gameObject());
      DOScale(ice->transform(), 0.0f, My::Ran(0.5f, 3.0f)).OnComplete([block] {
        if (block) block->SetActive(false);
      });
    }
  }
  opened = level >= need;
  // Equality announces the room only at the level that opens it: with a need of 2, level 2 sends
  // the signal and level 3 does not.
  if (level == need) Signals::Get<SignalShowObject>().Dispatch(&transform(), 1.0f);
  BedsEnv();
}

void HouseRoomComponent::PreStart() {
  // ClearCheck refreshes the beds and furnishings only when `cleared` changes, so the call after
  // it covers the case where nothing changed.
  ClearCheck();
  BedsEnv();
}

void HouseRoomComponent::BedsEnv() {
  for (const Ref<HouseEnviromentComponent>& env : enviroments)
    if (env) env->PreStart();
  // Beds that already have a grade are passed over, while the furnishings above are refreshed
  // whatever their grade.
  for (const Ref<BedComponent>& bed : beds)
    if (bed && bed->upgrade == EnviromentLevelType::None) bed->PreStart();
}

void HouseRoomComponent::ClearCheck() {
  // A room without heaps keeps this value and so counts as cleared.
  bool result = true;
  for (const Ref<TrashComponent>& heap : trash) {
    if (!heap) continue;
    const size_t n = static_cast<size_t>(std::max(heap->number, 0));
    // The record overrides the health the layout pass gave the heap. A heap with no entry gets 0
    // and is switched off as cleaned.
    heap->health = room && n < room->trash.size() ? room->trash[n] : 0.0f;
    if (heap->health > 0.0f) result = false;
    else heap->gameObject().SetActive(false);
  }
  // Without a change there is nothing to refresh. `cleared` starts false, so a room that still has
  // trash leaves here on its first check.
  if (result == cleared) return;
  cleared = result;
  BedsEnv();
  if (!cleared) return;
  for (const Ref<HouseDirtComponent>& dirt : dirts)
    if (dirt) dirt->Hide();
}

void HouseRoomComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("number", number);
  f("opened", opened);
  f("cleared", cleared);
  f.Required("config", config, "its heaps start at 0");
  f("room", room);
  f("colliders", colliders);
  f("walls", walls);
  f("ices", ices);
  f("beds", beds);
  f("enviroments", enviroments);
  f("trash", trash);
  f("dirts", dirts);
  f("enviromentsFolder", enviromentsFolder);
  f("iceFolder", iceFolder);
}
