// DroppedResourceComponent: one resource unit shown as a small item that flies along an arc:
// from a struck node to the ground, from the ground or a pile to a character, from a worker to
// the storage, from the player into a building. While it lies on the ground or flies to the
// storage it is listed in GameData.dictTransDropped, and only on the ground can it be touched.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/Component.h"

class Collider;
class GameData;
class ParticleEffect;
class StorageComponent;

class DroppedResourceComponent : public Component {
 public:
  ResourceType type = ResourceType::wood;
  int32_t resTextIndex = 0;  // the item's icon in rich-text labels ("<sprite=N>")
  bool catched = false;      // taken by the player or a worker
  bool targeted = false;     // a worker has chosen it
  Ref<Collider> collider;    // on only while the item lies on the ground
  Ref<ParticleEffect> effect;  // arrival effect, may be missing
  bool isPlayer = false;     // ends with the player

  // Every flight takes 1 s.
  DroppedResourceComponent& FlyToGround(glm::vec3 from, GameData& game, float dist);
  void FlyToPlayer(Transform& Player, GameData& game, bool isPlayer);
  // Into a worker's hands, stacked 0.3 apart; the item stays there until the worker delivers it.
  void FlyToWorker(Transform& inventoryPoint, GameData& game, int32_t index);
  DroppedResourceComponent& FlyToStorage(glm::vec3 from, StorageComponent& storage, GameData& game);
  // From the player into a building; onComplete does the building's bookkeeping on arrival.
  void FlyToCampFire(glm::vec3 from, glm::vec3 target, std::function<void()> onComplete);
  void FlyEnd(const std::function<void()>& onComplete);
  void DestroyIt();

  void OnDestroy() override;
  void Fields(FieldVisitor& f) override;

 private:
  void Register(GameData& game);
  void Unregister(GameData& game);
  void SetColliderEnabled(bool enabled);
  void PopOut();  // a dropped item grows out of the node
  void Bounce();  // and squashes where it lands
  // Tells the HUD, once, that an item on its way to the bag arrived or was lost.
  void ReachPlayer(bool arrived);

  Ref<GameData> listedIn_;  // the world whose dictTransDropped lists this item now
  bool toBag_ = false;      // flying into the player's bag, not arrived yet
};
