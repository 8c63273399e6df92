// The storage pile's start-up rebuild from the save and its emptying into the bag.
#include "player/StorageSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/StopRequest.h"
#include "engine/physics/Collider.h"
#include "framework/SaveStatus.h"
#include "player/BagCapacity.h"
#include "player/DroppedResourceComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerReach.h"
#include "player/StorageComponent.h"
#include "player/TriggerListenerComponent.h"

void StorageSystem::OnInit() {
  if (!Expect(game->storage != nullptr, *this,
              "the level has no StorageComponent; the storage pile is not rebuilt and cannot be emptied"))
    return;
  game->storage->PreStart(*game, *player);
  if (TriggerListenerComponent* reach = PlayerReach(*game, *this, "the storage cannot be emptied")) {
    TriggerListenerComponent& toucher = *reach;
    toucher.TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
    toucher.TriggerExitEvent.AddListener(*this, [this](Transform& target) { DeTouched(target); });
  }
  ShowSaved(0);
}

void StorageSystem::ShowSaved(size_t from) {
  const size_t count = player->storage.size();
  if (!game->storage || from >= count) return;
  StorageComponent& storage = *game->storage;
  Transform& origin = storage.Origin();
  storage.reses.reserve(storage.reses.size() + (count - from));
  size_t restored = from;
  // One batch: the copies wake together once placed, with their colliders already off. Woken one
  // by one, each would enter the physics broadphase at the template's spot, where every copy
  // overlaps every other, which made a large pile's load quadratic.
  engine().InBatch([&] {
    for (; restored < count; ++restored) {
      if (restored % kStopCheckEvery == 0 && StopRequest::Raised()) return;
      const ResourceType type = player->storage[restored];
      auto found = game->dictTypeDropped.find(type);
      if (found == game->dictTypeDropped.end() || !found->second) {
        // The entry stays in the save: a template added later brings the item back.
        Log::Error("StorageSystem: the saved storage holds {} but GameConfig.droppedResources has no "
                   "template of that type; the item is not shown",
                   EnumName(type));
        continue;
      }
      DroppedResourceComponent& copy = engine().Instantiate(*found->second, &origin);
      // As an item that flew in: it lies in the pile, which the player empties by standing at it.
      if (copy.collider) copy.collider->SetEnabled(false);
      copy.transform().SetPosition(storage.SlotPosition(static_cast<int32_t>(restored)));
      copy.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      storage.reses.emplace_back(copy);
    }
  });
  if (restored < count)
    engine().System<Tarvel::SaveStatus>().HoldSaves(
        fmt::format("a stop was requested while the storage pile was being restored ({} of {} items)", restored, count));
}

void StorageSystem::Touched(Transform& target) {
  if (game->storage && &target == &game->storage->transform()) touched = true;
}

void StorageSystem::DeTouched(Transform& target) {
  if (game->storage && &target == &game->storage->transform()) touched = false;
}

void StorageSystem::OnUpdate() {
  flyResTimer -= engine().time().deltaTime();
  if (flyResTimer > 0 || !touched || !game->storage || !game->Player) return;
  StorageComponent& storage = *game->storage;
  // A saved entry without a template has no item, so the pile can run empty before the list does.
  std::erase_if(storage.reses, [](const Ref<DroppedResourceComponent>& r) { return !r; });
  if (player->storage.empty() || storage.reses.empty()) return;
  if (!BagHasRoom(*playerConfig, *player)) return;
  flyResTimer = flyResTime;
  DroppedResourceComponent& item = *storage.reses.back();
  auto entry = std::find(player->storage.begin(), player->storage.end(), item.type);
  if (entry != player->storage.end()) player->storage.erase(entry);
  storage.reses.pop_back();
  item.FlyToPlayer(game->Player->transform(), *game, true);
  player->reses[item.type] += 1;
}

void StorageSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("flyResTime", flyResTime);
  f("flyResTimer", flyResTimer);
  f("touched", touched);
}
