// ResourceComponent: a tree, stone or wheat plant that strikes wear down. It gives out half its
// resources at half health and the rest when it dies, vanishes, and grows back after a respawn
// delay that is longer once the node stands in a warm area (it is then "hot" for good).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class CapsuleCollider;
class ParticleEffect;

class ResourceComponent : public Component {
 public:
  bool hotOnly = false;   // can be harvested only while hot
  float dist = 0;         // distance from the house's contact area, set by the level tool
  bool targeted = false;  // a worker has chosen this node
  bool hot = false;       // stands in a warm area; never goes back
  bool dead = false;      // harvested out, waiting for its respawn
  ResourceType type = ResourceType::wood;
  std::vector<Ref<GameObject>> parts;     // the cold-looking model pieces
  std::vector<Ref<GameObject>> partsHot;  // the warm-looking model pieces
  Ref<CapsuleCollider> collider;          // off while dead
  Ref<ParticleEffect> effect;             // hit effect (chips, dust, straw), may be missing
  Ref<ParticleEffect> puff;               // snow shaken off by a hit while cold, may be missing
  float shakeDegrees = 5.0f;              // how far a hit rocks the model pieces
  float health = 0;
  int32_t resourcesCount = 0;
  float healthMax = 0;
  bool halfed = false;  // the half-health drop has been given
  int32_t resourcesCountMax = 0;
  float ressurectTime = 0;     // respawn delay while cold
  float ressurectTimeHot = 0;  // respawn delay while hot
  glm::vec3 startScale{1.0f};

  void PreStart(float health, int32_t count, float ressurectTime, float ressurectTimeHot);
  // Not dead, and not waiting to become hot.
  bool Available() const;
  // One hit; returns how many resources drop now. A hit never both halves and kills.
  int32_t Damage(float damage);
  void Death();
  void Ressurect();
  // The warm look and timetable, and a full regrowth at once; a campfire's warm area calls it.
  void SetHot();
  // The hit's look: the effects, and the current model pieces rock and settle.
  void PlayGatherEffect();
  static constexpr float kShakeTime = 0.35f;

  void Fields(FieldVisitor& f) override;

 private:
  std::vector<Ref<GameObject>>& CurrentParts() { return hot ? partsHot : parts; }
  void ShowParts(std::vector<Ref<GameObject>>& pieces, bool show);
};
