// The six flights of a resource item and its arrival. Every arc is owned by the item itself, so
// it ends quietly if the item goes away; the three random peak offsets are drawn width, height,
// depth, in that order.
#include "player/DroppedResourceComponent.h"

#include <glm/geometric.hpp>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "player/StorageComponent.h"
#include "util/My.h"

namespace {
constexpr float kFlightTime = 1.0f;

glm::vec3 NormalizedOrZero(glm::vec3 v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}
}  // namespace

DroppedResourceComponent& DroppedResourceComponent::FlyToGround(glm::vec3 from, GameData& game, float dist) {
  SetColliderEnabled(false);
  transform().SetPosition(from);
  Register(game);
  float x = My::Ran(-1.0f, 1.0f);
  float z = My::Ran(-1.0f, 1.0f);
  glm::vec3 end = from + dist * NormalizedOrZero({x, 0.0f, z});
  float height = My::Ran(2.0f, 4.0f);
  My::ParaMove(*this, transform(), end, kFlightTime, [this] { SetColliderEnabled(true); }, 0.0f, height, 0.0f);
  return *this;
}

void DroppedResourceComponent::FlyToPlayer(Transform& Player, GameData& game, bool isPlayer) {
  this->isPlayer = isPlayer;
  transform().SetParent(nullptr);
  SetColliderEnabled(false);
  catched = true;
  Unregister(game);
  glm::vec3 peak = My::RandomVector3(-1.0f, 1.0f, 1.0f, 4.0f, -1.0f, 1.0f);
  My::ParaMove(*this, transform(), Player, kFlightTime, [this] { DestroyIt(); }, peak.x, peak.y, peak.z);
}

void DroppedResourceComponent::FlyToWorker(Transform& inventoryPoint, GameData& game, int32_t index) {
  transform().SetParent(&inventoryPoint);
  SetColliderEnabled(false);
  catched = true;
  Unregister(game);
  glm::vec3 peak = My::RandomVector3(-1.0f, 1.0f, 1.0f, 4.0f, -1.0f, 1.0f);
  glm::vec3 end(0.0f, static_cast<float>(index) * 0.3f, 0.0f);
  My::ParaMoveLocal(*this, transform(), end, kFlightTime, nullptr, peak.x, peak.y, peak.z);
}

DroppedResourceComponent& DroppedResourceComponent::FlyToStorage(glm::vec3 from, StorageComponent& storage,
                                                                  GameData& game) {
  SetColliderEnabled(false);
  transform().SetPosition(from);
  Transform& origin = storage.Origin();
  // Items still on their way count as children, so two arriving items never share a slot.
  int32_t slot = origin.childCount();
  transform().SetParent(&origin);
  Register(game);
  glm::vec3 end = storage.SlotPosition(slot);
  float height = My::Ran(2.0f, 4.0f);
  Ref<StorageComponent> pile(storage);
  My::ParaMove(*this, transform(), end, kFlightTime, [this, pile] {
    if (pile) pile->Add(*this);
  }, 0.0f, height, 0.0f);
  return *this;
}

void DroppedResourceComponent::FlyToCampFire(glm::vec3 from, glm::vec3 target, std::function<void()> onComplete) {
  isPlayer = true;
  SetColliderEnabled(false);
  transform().SetPosition(from);
  glm::vec3 peak = My::RandomVector3(-1.0f, 1.0f, 1.0f, 4.0f, -1.0f, 1.0f);
  My::ParaMove(*this, transform(), target, kFlightTime,
               [this, onComplete = std::move(onComplete)] { FlyEnd(onComplete); }, peak.x, peak.y, peak.z);
}

void DroppedResourceComponent::FlyEnd(const std::function<void()>& onComplete) {
  if (onComplete) onComplete();
  DestroyIt();
}

void DroppedResourceComponent::DestroyIt() {
  if (effect) {
    ParticleEffect& arrival = *effect;
    arrival.transform().SetParent(nullptr);
    arrival.Play();
    // Once detached the effect outlives the item; it goes when its last particle is gone.
    if (&arrival.gameObject() != &gameObject())
      engine().Destroy(arrival.gameObject(), arrival.duration + arrival.lifetime);
  }
  // Both ends of a flight come here: FlyToPlayer's arrival and FlyEnd.
  if (isPlayer) GameData::Vibro("Resource Catch", HapticKind::LightImpact, 0.0f);
  engine().Destroy(gameObject());
}

void DroppedResourceComponent::OnDestroy() {
  // An item destroyed while listed (a scene change, a building swallowing it) leaves no stale entry.
  if (listedIn_) Unregister(*listedIn_);
}

void DroppedResourceComponent::Register(GameData& game) {
  game.dictTransDropped.Add(transform(), *this);
  listedIn_ = &game;
}

void DroppedResourceComponent::Unregister(GameData& game) {
  game.dictTransDropped.Remove(&transform(), this);
  if (listedIn_ == &game) listedIn_.reset();
}

void DroppedResourceComponent::SetColliderEnabled(bool enabled) {
  if (collider) collider->SetEnabled(enabled);
}

void DroppedResourceComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  // NOTE: a component entry of a content file keeps "type" for its class name, so the resource
  // type is stored under "resourceType".
  f("resourceType", type);
  f("resTextIndex", resTextIndex);
  f("catched", catched);
  f("targeted", targeted);
  f("collider", collider);
  f("effect", effect);
  f("isPlayer", isPlayer);
}
