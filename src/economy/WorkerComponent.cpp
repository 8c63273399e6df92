// WorkerComponent: the order machine, the walk and the pick-up and delivery contacts.
#include "economy/WorkerComponent.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "buildings/BedComponent.h"
#include "data/GameData.h"
#include "data/WorkersConfig.h"
#include "economy/WorkerClothComponent.h"
#include "economy/WorkerWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/graphics/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "player/CharFreezingComponent.h"
#include "player/DroppedResourceComponent.h"
#include "player/FootStepsComponent.h"
#include "player/HarvesterComponent.h"
#include "player/ResourceComponent.h"
#include "player/StorageComponent.h"
#include "player/TriggerListenerComponent.h"
#include "util/My.h"
#include "world/LevelComponent.h"

namespace {
// Drives one worker as a state machine: GetTarget picks an order, Upd pursues it frame by frame,
// and contacts arriving in Touched complete pick-ups and deliveries. A finished or lost task leads
// back to GetTarget, which gives up the old marks before it decides again. Workers share items and
// nodes through `targeted`, a reservation that the choosing loops respect, and `catched`, which
// rules out an item that is already taken. PreStart has to run before Upd, as it sets the records
// and the contact listener.
const std::string kSpeed = "Speed";
const std::string kCarry = "Carry";
}  // namespace

WorkerComponent& WorkerComponent::PreStart(WorkersConfig& workersConfig, BedComponent& bedComponent, GameData& gameData) {
  if (cloth) cloth->PreStart();
  game = &gameData;
  bed = &bedComponent;
  workers = &workersConfig;
  if (ExpectSet(*this, harvester) && ExpectSet(*this, toucher)) harvester->PreStart(toucher, gameData, anim, false);
  if (ExpectSet(*this, freeze) && ExpectSet(*this, trigger)) freeze->PreStart(*trigger, gameData, anim.get());
  if (toucher) toucher->TriggerEnterEvent.AddListener(*this, [this](Transform& t) { Touched(t); });
  ExpectSet(*this, agent);
  // Speed measures from here; starting at the default origin would make the first frame look like
  // a huge leap.
  oldPos = transform().position();
  if (harvester) harvester->Upd(false);
  return *this;
}

void WorkerComponent::Upd() {
  if (!game || !workers) return;
  if (footSteps) footSteps->Upd();
  if (freeze) freeze->Upd();
  const bool frozen = freeze && freeze->freezed;
  if (agent) agent->speed = workers->speedMax * (frozen ? workers->speedFrozenCoeff : 1.0f);
  Speed();
  const float dt = engine().time().deltaTime();
  // A full 1.0 lasts feedTime seconds: with feedTime 100, a frame of 0.02 s takes 0.0002. A
  // feedTime of 0 or less stops hunger from growing.
  if (workers->feedTime > 0.0f) data->food -= dt / workers->feedTime;

  switch (order) {
    case OrderType::Loot:
      // Touched takes items regardless of who marked them, so another worker may have caught this
      // one on the way; then a new choice is made.
      if (dropped && !dropped->catched) {
        if (agent) agent->SetDestination(dropped->transform().position());
      } else {
        GetTarget();
      }
      break;
    case OrderType::Harvest:
      if (!res) {
        GetTarget();
        break;
      }
      if (agent) agent->SetDestination(res->transform().position());
      if (res->health <= 0.0f || res->dead) GetTarget();  // it died, by whoever's blow
      // GetTarget may just have cleared or replaced `res`, hence the second test. The harvester is
      // updated only while the chosen node itself is in its list, not for some other node there.
      if (harvester && res &&
          std::any_of(harvester->reses.begin(), harvester->reses.end(),
                      [&](const Ref<ResourceComponent>& r) { return r.get() == res.get(); }))
        harvester->Upd(false);
      break;
    case OrderType::Hungry:
    case OrderType::Storage:
    // These orders need no work per frame: Feed ends Hungry, contact with the storage ends
    // Storage, and ChooseNode's timer ends Wait.
    case OrderType::Wait:
      break;
  }
}

void WorkerComponent::Speed() {
  const glm::vec3 now = transform().position();
  const float dt = engine().time().deltaTime();
  // Measured from the real movement, so a blocked worker shows 0. Moving 0.06 in 0.02 s gives 3,
  // and with speedMax 6 the animator receives 0.5. A frame of zero length counts as standing
  // still.
  currentSpeed = dt > 0.0f ? glm::length(now - oldPos) / dt : 0.0f;
  if (anim && workers && workers->speedMax > 0.0f) anim->SetFloat(kSpeed, currentSpeed / workers->speedMax);
  // Stooped under a full load on the way to the storage, as the character is under a full bag.
  if (anim) anim->SetBool(kCarry, order == OrderType::Storage && !inHands.empty());
  oldPos = now;
}

void WorkerComponent::ReleaseMarks() {
  if (res) res->targeted = false;
  res.reset();
  if (dropped) dropped->targeted = false;
  dropped.reset();
}

void WorkerComponent::GetTarget() {
  if (!game || !workers) return;
  // Comes first so that this worker's own old marks do not hide its node or item from the search
  // below.
  ReleaseMarks();
  // Hunger outranks a full load: the items stay in hand until the worker is fed.
  if (data->food <= 0.0f) {
    order = OrderType::Hungry;
    Transform* spot = nullptr;
    // The place number is checked against the bed's list; an invalid place or an empty entry falls
    // back to the bed itself.
    if (bed && data->bedPlaceNumber >= 0 && data->bedPlaceNumber < static_cast<int>(bed->workersSpawnPoints.size()))
      spot = bed->workersSpawnPoints[data->bedPlaceNumber].get();
    if (!spot && bed) spot = &bed->transform();
    if (spot && agent) agent->SetDestination(spot->position());
    return;
  }
  const int carried = static_cast<int>(inHands.size());
  if (carried >= workers->inventoryCount) {
    GoToStorage();
    return;
  }
  for (auto& [key, item] : game->dictTransDropped) {
    DroppedResourceComponent* candidate = item.get();
    if (!candidate || candidate->catched || candidate->targeted || candidate->type == ResourceType::bread) continue;
    // Marked at once, so the next worker to choose passes it over. The first fitting item in the
    // map's order wins; no distances are compared.
    candidate->targeted = true;
    dropped = candidate;
    order = OrderType::Loot;
    return;
  }
  // Reached only when no loose item is free: with room for 5 and 3 in hand, the worker delivers
  // the 3 before it takes a new node.
  if (carried > 0) {
    GoToStorage();
    return;
  }
  ChooseNode();
}

void WorkerComponent::ChooseNode() {
  if (game->level) {
    for (ResourceComponent* node : game->level->reses) {
      if (!node || node->targeted || node->type == ResourceType::wheat || node->health <= 0.0f ||
          node->dead)
        continue;
      if (node->hotOnly && !node->hot) continue;
      node->targeted = true;
      res = node;
      order = OrderType::Harvest;
      return;
    }
  }
  order = OrderType::Wait;
  // One shot; a choice made meanwhile is simply made again.
  My::Wait(*this, 1.0f, [this] { GetTarget(); });
}

void WorkerComponent::GoToStorage() {
  order = OrderType::Storage;
  if (game->storage && agent) agent->SetDestination(game->storage->transform().position());
}

Transform* WorkerComponent::Inventory() { return inventoryPoint ? inventoryPoint.get() : &transform(); }

void WorkerComponent::Touched(Transform& contact) {
  if (!game) return;
  if (order == OrderType::Loot) {
    DroppedResourceComponent* item = game->dictTransDropped.Find(&contact);
    if (!item || item->catched || item->type == ResourceType::bread) return;  // bread is for eating
    // Taken before the item is added, so the first item gets index 0.
    const int index = static_cast<int>(inHands.size());
    item->FlyToWorker(*Inventory(), *game, index);
    inHands.emplace_back(item);
    // Must be set before GetTarget runs, or the search could choose the item now in hand.
    item->catched = true;
    item->targeted = false;  // held now; the mark no longer guards it
    if (dropped.get() == item) dropped.reset();
    GetTarget();
    if (screen) screen->PlusRes(item->resTextIndex);
    return;
  }
  if (order == OrderType::Storage && game->storage && &contact == &game->storage->transform()) {
    const glm::vec3 from = transform().position();
    for (const Ref<DroppedResourceComponent>& item : inHands)
      if (item) item->FlyToStorage(from, *game->storage, *game);
    // Emptied before GetTarget, which counts this list and would otherwise send the worker back to
    // the storage.
    inHands.clear();
    GetTarget();
  }
}

void WorkerComponent::Feed() {
  // Set before GetTarget, which would otherwise find the worker hungry again.
  data->food = 1.0f;
  order = OrderType::Wait;
  GetTarget();
}

void WorkerComponent::OnDestroy() {
  // Without this, the node or item would stay reserved for a worker that no longer exists.
  ReleaseMarks();
  if (!game) return;
  game->dictTransWorker.Remove(&transform(), this);
  std::erase_if(game->workers, [this](const Ref<WorkerComponent>& w) { return !w || w.get() == this; });
}

void WorkerComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("bed", bed);
  f("order", order);
  f("target", target);
  f("inHands", inHands);
  f("res", res);
  f("dropped", dropped);
  f("anim", anim);
  f("cloth", cloth);
  f.Required("trigger", trigger, "the worker never freezes");
  f.Required("toucher", toucher, "the worker cannot harvest");
  f.Required("agent", agent, "the worker cannot walk");
  f("footSteps", footSteps);
  f.Required("freeze", freeze, "the worker never freezes");
  f.Required("harvester", harvester, "the worker cannot harvest");
  f("inventoryPoint", inventoryPoint);
  f("screen", screen);
  f("currentSpeed", currentSpeed);
  f("oldPos", oldPos);
}
