// CampfireComponent: one campfire: its level (shared with the saved record), the warm volume
// that grows with each level, the ring that shows the growth, and the warming of what the
// volume reaches. CampFiresSystem feeds it; level finalisation binds it to the save.
#pragma once

#include <memory>

#include "data/CampFire.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Event.h"

class CampFireConfig;
struct CampFireLevel;
class GameData;
class ParticleEffect;
class PlayerData;
class PosChecker;
class TraderComponent;
class TriggerListenerComponent;
class UpgradesComponent;

class CampfireComponent : public Component {
 public:
  static constexpr int32_t kTopLevel = 4;

  Ref<Transform> cylinder;                   // the ring: x and z scale are half the radius shown
  Ref<TriggerListenerComponent> collider;    // the warm volume, on a child scaled by `radius`
  CampFireConfig* config = nullptr;
  std::shared_ptr<CampFire> data = std::make_shared<CampFire>();
  Tarvel::Event<> upgrade;                   // raised 2 s after each level-up
  Ref<PosChecker> posChecker;
  float radius = 1.0f;                       // applied to the warm volume; 0 from PreStart on
  Ref<GameObject> smoke;                     // shown from level 1
  Ref<UpgradesComponent> upgradeHouse;       // reached in play: warmed after the next level-up
  Ref<TraderComponent> traderHouse;
  Ref<ParticleEffect> fireEffect;
  Ref<GameData> game;
  bool upgrading = false;                    // a level-up's 3-second guard

  // Once at load, after `data` is bound: shows the saved level with the 2-second growth.
  void PreStart(GameData& gameData);
  // One level-up, unless the guard of the last one is still on.
  void Upgrade(ParticleEffect* upgradeEffect);
  void SetRadius();
  void DoRadius(float coeff);
  void HideCylinder();
  void UpgradeActions();
  // Contact begins of the warm volume.
  void SetResourceHot(Transform& target);

  // The price of the next level (the row at index `level`), or null at the top level or when
  // the table has no such row.
  const CampFireLevel* NextPrice() const;
  // Whether the prerequisite campfire has its level: the saved entry at position
  // campfireReq - 1 (the list is in ascending number order). True without a prerequisite.
  bool PrerequisiteMet(const PlayerData& player) const;

  void Fields(FieldVisitor& f) override;

 private:
  // The radius of the current level (the row at index level - 1); 0 below level 1.
  float LevelRadius() const;
  void SetCylinderScale(float shown, float height);
};
