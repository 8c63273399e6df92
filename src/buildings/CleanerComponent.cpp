// CleanerComponent: heaps coming into reach and the strike.
#include "buildings/CleanerComponent.h"

#include <algorithm>

#include "buildings/HouseRoomComponent.h"
#include "buildings/TrashComponent.h"
#include "data/GameData.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleEffect.h"
#include "player/DroppedResourceComponent.h"
#include "player/TriggerListenerComponent.h"
#include "util/My.h"

namespace {
// Keeps a list of the trash heaps in the player's reach and strikes them all together when Upd
// reports that the player is not moving. Trigger events fill and empty the list, Harvest lowers
// the hit points in the saved house record, and Destroyed deals with a heap whose points run out.
// PreStart has to run first: it connects the trigger events and supplies the game and player data,
// without which touches are ignored and no hit points are found.
constexpr float kEffectLife = 3.0f;
constexpr float kDropDistance = 0.3f;
constexpr int kWoodPerHeap = 2;
}  // namespace

void CleanerComponent::PreStart(TriggerListenerComponent& toucher, GameData& gameData, PlayerData& playerData,
                                Animator* animator) {
  game = &gameData;
  player = &playerData;
  anim = animator;
  toucher.TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
  toucher.TriggerExitEvent.AddListener(*this, [this](Transform& target) { UnTouched(target); });
  ready = true;
}

void CleanerComponent::Touched(Transform& target) {
  if (!game) return;
  TrashComponent* heap = game->dictTransTrash.Find(&target);
  // Whether the room is open is tested at entry alone; Harvest strikes whatever is listed.
  if (!heap || !heap->room || !heap->room->opened) return;
  // A heap is listed once, so a repeated enter event cannot make one strike take two points from
  // it.
  if (std::find(trash.begin(), trash.end(), heap) == trash.end()) trash.emplace_back(heap);
}

void CleanerComponent::UnTouched(Transform& target) {
  if (!game) return;
  TrashComponent* heap = game->dictTransTrash.Find(&target);
  if (!heap) return;
  auto at = std::find(trash.begin(), trash.end(), heap);
  if (at != trash.end()) trash.erase(at);
}

void CleanerComponent::Upd(bool move) {
  if (!move) Harvest();
}

float* CleanerComponent::HitPoints(const TrashComponent& heap) const {
  if (!player || !player->house || !heap.room) return nullptr;
  auto& rooms = player->house->rooms;
  const int32_t number = heap.room->number;
  // The room and heap numbers are positions in the record's lists, so each is checked against its
  // list before use. The pointer returned leads into the list itself: use it at once, and do not
  // keep it across a change of that list's size.
  if (number < 0 || static_cast<size_t>(number) >= rooms.size() || !rooms[static_cast<size_t>(number)]) return nullptr;
  auto& points = rooms[static_cast<size_t>(number)]->trash;
  if (heap.number < 0 || static_cast<size_t>(heap.number) >= points.size()) return nullptr;
  return &points[static_cast<size_t>(heap.number)];
}

void CleanerComponent::Harvest() {
  if (!ready || trash.empty()) return;
  if (anim) anim->SetTrigger("Cut");
  // Cleared before the strike, so that calls on the following frames do nothing until the wait of
  // `cd` seconds sets it again.
  ready = false;
  engine().System<Audio>().Play(SoundEffect::Strike);
  // Runs backwards because erasing shifts the later entries down: erasing entry 1 of three moves
  // entry 2 into its place, and that one has already been handled.
  for (size_t i = trash.size(); i-- > 0;) {
    TrashComponent* heap = trash[i].get();
    float* hp = heap ? HitPoints(*heap) : nullptr;
    // A heap destroyed by an earlier strike, if still listed, leaves the list here.
    if (!hp || *hp <= 0.0f) {
      trash.erase(trash.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    *hp -= 1.0f;
    // Health need not be whole: 2.5 points last three strikes, going 1.5, 0.5, -0.5.
    if (*hp > 0.0f) {
      if (heap->effect) heap->effect->Play();
    } else {
      Destroyed(*heap);
    }
  }
  My::Wait(*this, cd, [this] { ready = true; });
}

void CleanerComponent::Destroyed(TrashComponent& heap) {
  if (ParticleEffect* burst = heap.destroyEffect.get()) {
    burst->Play();
    // Detached from the heap so that the burst can outlast it; its object is then destroyed after
    // kEffectLife seconds.
    burst->transform().SetParent(nullptr, true);
    engine().Destroy(burst->gameObject(), kEffectLife);
  }
  const glm::vec3 at = heap.transform().position();
  if (heap.room) heap.room->ClearCheck();
  // Requested before the wood template is looked up, so a missing template costs the drop but not
  // the saved progress.
  game->RequestSave();
  auto found = game->dictTypeDropped.find(ResourceType::wood);
  if (found == game->dictTypeDropped.end() || !found->second) {
    Log::Error("CleanerComponent: GameConfig.droppedResources has no wood template; the heap '{}' drops nothing",
               heap.gameObject().name);
    return;
  }
  for (int i = 0; i < kWoodPerHeap; ++i) engine().Instantiate(*found->second).FlyToGround(at, *game, kDropDistance);
}

void CleanerComponent::Fields(FieldVisitor& f) {
  CleaningTool::Fields(f);
  f("trash", trash);
  f("cd", cd);
  f("ready", ready);
  f("anim", anim);
}
