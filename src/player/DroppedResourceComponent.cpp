// The six flights of a resource item and its arrival. Every arc is owned by the item itself, so
// it ends quietly if the item goes away; the three random peak offsets are drawn width, height,
// depth, in that order.
#include "player/DroppedResourceComponent.h"

#include <glm/geometric.hpp>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/tween/ModelTweens.h"
#include "player/SignalFlights.h"
#include "player/StorageComponent.h"
#include "util/My.h"

namespace {
constexpr float kFlightTime = 1.0f;
// Out of a struck node: from a small item to full size, and a squash where it lands.
constexpr float kPopFrom = 0.4f;
constexpr float kPopTime = 0.3f;
constexpr glm::vec3 kBounceSquash{0.3f, -0.35f, 0.3f};
constexpr float kBounceTime = 0.35f;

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
  My::ParaMove(*this, transform(), end, kFlightTime, [this] {
    SetColliderEnabled(true);
    Bounce();
  }, 0.0f, height, 0.0f);
  PopOut();
  return *this;
}

void DroppedResourceComponent::PopOut() {
  // The model's parts, not the transform: the item's trigger keeps its size.
  if (Model* model = GetComponent<Model>()) DOPartsScaleFrom(*model, kPopFrom, kPopTime).SetEase(EaseType::OutBack);
}

void DroppedResourceComponent::Bounce() {
  Model* model = GetComponent<Model>();
  if (!model) return;
  DOKill(*model, true);  // the pop-out is long over; never squash from a half-grown size
  DOPunchPartsScale(*model, kBounceSquash, kBounceTime, 4, 0.5f);
}

void DroppedResourceComponent::FlyToPlayer(Transform& Player, GameData& game, bool isPlayer) {
  this->isPlayer = isPlayer;
  transform().SetParent(nullptr);
  SetColliderEnabled(false);
  catched = true;
  Unregister(game);
  if (isPlayer && !toBag_) {
    toBag_ = true;
    Signals::Get<SignalItemToBag>().Dispatch(type);
  }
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
  Signals::Get<SignalUnitLanded>().Dispatch(type, transform().position());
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
  ReachPlayer(true);
  engine().Destroy(gameObject());
}

void DroppedResourceComponent::ReachPlayer(bool arrived) {
  if (!toBag_) return;
  toBag_ = false;
  Signals::Get<SignalItemAtPlayer>().Dispatch(type, transform().position(), arrived);
}

void DroppedResourceComponent::OnDestroy() {
  // Lost on its way to the bag: the bag counted it already, so its counter must still catch up.
  ReachPlayer(false);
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
