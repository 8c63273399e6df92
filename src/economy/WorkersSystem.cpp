// WorkersSystem: hiring, restoring, feeding and the per-frame drive of the workers.
#include "economy/WorkersSystem.h"

#include <cmath>
#include <string>

#include "buildings/BedComponent.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/SignalBedUpgraded.h"
#include "buildings/SignalLevelUp.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/WorkersConfig.h"
#include "economy/WorkerComponent.h"
#include "economy/WorkerWindow.h"
#include "economy/WorkersScreen.h"
#include "economy/WorkersSpawnPointComponent.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/Signals.h"
#include "engine/graphics/Animator.h"
#include "player/CharFreezingComponent.h"
#include "player/DroppedResourceComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerReach.h"
#include "player/TriggerListenerComponent.h"
#include "world/CameraPointComponent.h"
#include "world/SignalShowObject.h"

// The order matters here. The spawn point is looked up before Restore, because each restored
// worker is placed on it. The level-up and bed listeners come next, and the player check is last
// because it returns early: without a usable player the workers are still restored, hired and
// cheered, and only feeding by touch is left out.
void WorkersSystem::OnInit() {
  Scene& scene = engine().scene();
  spawnPoint = scene.FindObjectOfType<WorkersSpawnPointComponent>(true);
  if (spawnPoint) spawnPoint->PreStart();
  else Log::Error("WorkersSystem on '{}': the level has no WorkersSpawnPointComponent; workers appear at the world's origin", gameObject().name);
  screen = scene.FindObjectOfType<WorkersScreen>(true);
  if (!screen) Log::Error("WorkersSystem on '{}': the scene has no WorkersScreen; the workers counter is not shown", gameObject().name);
  ExpectSet(*this, workerPrefab) && ExpectSet(*this, workerWindowPrefab) && ExpectSet(*this, parent);
  Restore();
  Signals::Get<SignalBedUpgraded>().AddListener(*this, [this](BedComponent* bed, int32_t index) { SpawnWorker(bed, index); });
  // The workers cheer with the character at every campfire's and the house's level-up.
  Signals::Get<SignalLevelUp>().AddListener(*this, [this] {
    for (const Ref<WorkerComponent>& worker : game->workers)
      if (worker && worker->anim) worker->anim->SetTrigger("LevelUp");
  });
  if (!PlayerReach(*game, *this, "no worker can be fed")) return;
  game->Player->toucher->TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
}

// Each record gives one worker. A record whose bed is not found is skipped but stays in
// player->workers, so after a skip the positions in game->workers no longer match the record
// indexes.
void WorkersSystem::Restore() {
  // Iterating by index: a restored worker does not add a record, so the list stays as it is.
  for (size_t i = 0; i < player->workers.size(); ++i) {
    // The record check has already made every food a number.
    const WorkerData& record = *player->workers[i];
    HouseRoomComponent* room = nullptr;
    // InstantinateWorker saves the room's number and this line uses it as a position, so a room's
    // number has to equal its place in house->rooms. With 3 rooms, 0 to 2 are accepted and -1 or 3
    // leaves room null, which ends in the error below.
    if (game->house && record.room >= 0 && record.room < static_cast<int>(game->house->rooms.size()))
      room = game->house->rooms[record.room].get();
    BedComponent* bed = room && record.bed >= 0 && record.bed < static_cast<int>(room->beds.size())
                            ? room->beds[record.bed].get() : nullptr;
    if (!bed) {
      Log::Error("PlayerData.workers[{}]: room {} bed {} is not in the house; the worker is not restored", i,
                 record.room, record.bed);
      continue;
    }
    SpawnWorker(bed, static_cast<int32_t>(i));
  }
}

void WorkersSystem::SpawnWorker(BedComponent* bed, int32_t index) {
  if (!bed) return;
  InstantinateWorker(*bed, index, 0);
  // Only a purchase adds the second worker, at point 1. Both workers get their own record, so a
  // restore already calls this method once for each. With 3 records, buying a Hard bed adds
  // records 3 and 4.
  if (index < 0 && bed->upgrade == EnviromentLevelType::Hard) InstantinateWorker(*bed, index, 1);
}

WorkerComponent* WorkersSystem::InstantinateWorker(BedComponent& bed, int32_t index, int32_t pointNumber) {
  // Tested before anything is created, so a missing reference leaves no worker without its bubble.
  if (!workerPrefab || !workerWindowPrefab || !parent) return nullptr;
  const glm::vec3 at = spawnPoint ? spawnPoint->transform().position() : glm::vec3(0.0f);
  WorkerComponent& worker = engine().Instantiate(*workerPrefab);
  worker.transform().SetPosition(at);
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  worker.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  worker.PreStart(*workers, bed, *game);

  WorkerWindow& window = engine().Instantiate(*workerWindowPrefab, parent.get());
  Camera* camera = game->cam ? game->cam->camera.get() : nullptr;
  window.PreStart(worker, camera);
  worker.screen = &window;
  windows.emplace_back(&window);
  game->workers.emplace_back(&worker);

  // A negative index means a hire: the record is filled before it joins the saved list and before
  // the save is requested. Otherwise the worker takes over the record at that index, and
  // pointNumber is not used.
  if (index < 0) {
    worker.data->room = bed.room ? bed.room->number : 0;
    worker.data->bed = bed.number;
    worker.data->bedPlaceNumber = pointNumber;
    worker.data->food = 0;
    player->workers.push_back(worker.data);
    RequestSave();
    // Tested after the push, so a size of 1 means this is the first record. When a Hard bed is the
    // first purchase, the signal goes out for the first of its two workers and not for the second.
    if (player->workers.size() == 1) Signals::Get<SignalShowObject>().Dispatch(&worker.transform(), 1.0f);
  } else if (index < static_cast<int32_t>(player->workers.size())) {
    worker.data = player->workers[index];
  }
  if (worker.freeze) worker.freeze->freezeTime = workers->freezeTime;
  // Called once the worker has its record, whether new or restored.
  worker.GetTarget();
  // Touched finds the worker through this entry; a worker left out of it could not be fed.
  game->dictTransWorker.Add(worker.transform(), worker);
  return &worker;
}

void WorkersSystem::Touched(Transform& target) {
  WorkerComponent* worker = game->dictTransWorker.Find(&target);
  // A touch costs no bread unless the worker's food has run out. With one bread and two hungry
  // workers, the first one touched is fed.
  if (!worker || player->Stock(ResourceType::bread) <= 0 || worker->data->food > 0.0f) return;
  player->reses[ResourceType::bread] -= 1;
  auto found = game->dictTypeDropped.find(ResourceType::bread);
  // The flying loaf is only for show: the worker is fed below at once, without waiting for it, and
  // also when no loaf prefab is registered.
  if (found != game->dictTypeDropped.end() && found->second && game->Player) {
    DroppedResourceComponent& loaf = engine().Instantiate(*found->second);
    loaf.transform().SetPosition(game->Player->transform().position());
    loaf.FlyToPlayer(worker->transform(), *game, false);
  }
  worker->Feed();
  RequestSave();
}

void WorkersSystem::OnUpdate() {
  int32_t fed = 0;
  // A worker's update never hires or destroys a worker, so the list is stable here.
  for (const Ref<WorkerComponent>& worker : game->workers) {
    if (!worker) continue;
    worker->Upd();
    // Counted after Upd, so a worker whose food reaches 0 in this update already counts as hungry.
    if (worker->data->food > 0.0f) ++fed;
  }
  if (screen) screen->Upd(fed, static_cast<int32_t>(game->workers.size()));
  // The bubbles follow in a second loop, once all workers have been updated for this frame.
  for (const Ref<WorkerWindow>& window : windows)
    if (window) window->Upd();
}

void WorkersSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f.Required("workerPrefab", workerPrefab, "no worker can be hired");
  f.Required("workerWindowPrefab", workerWindowPrefab, "no worker can be hired");
  f.Required("parent", parent, "no worker can be hired");
  f("windows", windows);
  f("screen", screen);
  f("spawnPoint", spawnPoint);
}
