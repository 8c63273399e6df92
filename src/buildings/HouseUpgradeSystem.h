// HouseUpgradeSystem: paying the house's levels. While the player is in the house's feeding
// zone (walking or not), each flyResTime seconds one unit of each of money, wood and stone
// that the next level still misses flies into the house; the last unit to land raises it.
// A level whose price is all paid rises by itself once no unit is on its way (PaymentsInFlight).
// It also keeps the house's label and points the edge arrow at the open house.
#pragma once

#include <vector>

#include "buildings/PaymentsInFlight.h"
#include "data/Enums.h"
#include "engine/Transform.h"
#include "framework/GameSystem.h"

class FinalizeLoading;
class GameCamera;
class HouseComponent;
struct HouseData;
class HouseScreen;
class ParticleEffect;
class SideArrowScreen;

class HouseUpgradeSystem : public Tarvel::GameSystem {
 public:
  // It reads GameData.house and the camera, which those two fill.
  using ComesAfter = Tarvel::After<FinalizeLoading, GameCamera>;

  Ref<SideArrowScreen> arrow;
  Ref<HouseScreen> screenPrefab;
  float flyResTime = 0.1f;
  Ref<Transform> parent;  // UI parent of the label
  Ref<ParticleEffect> upgradeEffect;  // the level-up burst, moved to the house (may be shared)
  Ref<HouseScreen> screen;
  float flyResTimer = 0.0f;
  // What was missing at the last payment tick, minus the units sent since.
  float money = 0.0f;
  float wood = 0.0f;
  float stone = 0.0f;
  bool touched = false;  // the player is in the feeding zone

  void OnInit() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void Touched(Transform& target);
  void UnTouched(Transform& target);
  // After each paid unit lands.
  void CheckCampFire();
  // Units sent to the house that have not landed yet.
  int UnitsInFlight() const;

  void Fields(FieldVisitor& f) override;

 private:
  bool IsPlayer(const Transform& target) const;
  // One unit of `type` from the stock to the house, if the house misses it and the stock has it.
  void Pay(HouseComponent& house, ResourceType type, float& missing, float& paid);
  void LevelUp(HouseComponent& house, HouseData& record);
  // Raises a level whose price is all paid and that waits for no unit.
  void SettlePaidLevel(HouseComponent& house, HouseData& record);

  PaymentsInFlight inFlight_;
};
