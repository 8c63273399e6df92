// CampFiresSystem: feeding the campfires and their labels. While the player stands still in a
// campfire's feeding zone, one unit (money first, then wood, then stone) leaves the stock every
// flyResTime seconds and flies into the fire; when the price is in, the fire levels up.
#pragma once

#include <cstdint>
#include <vector>

#include "buildings/PaymentsInFlight.h"
#include "data/Enums.h"
#include "engine/Transform.h"
#include "framework/GameSystem.h"

class CampFireScreen;
class CampfireComponent;
class DroppedResourceComponent;
class FinalizeLoading;
class ParticleEffect;

class CampFiresSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // it reads GameData.campFires and the player

  Ref<CampFireScreen> screenPrefab;  // the label's template
  Ref<Transform> parent;             // UI parent of the labels
  float flyResTime = 0.1f;           // seconds between two payment units
  Ref<ParticleEffect> upgradeEffect; // shared by all campfires, moved to the one levelling up
  std::vector<Ref<CampFireScreen>> screens;
  Ref<CampfireComponent> campfire;   // whose feeding zone the player stands in
  float flyResTimer = 0.0f;
  // What the current campfire's next level still missed at the last payment tick, minus the
  // units sent since.
  float money = 0.0f;
  int32_t wood = 0;
  int32_t stone = 0;

  void OnInit() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  // Contact handlers of the player's reach relay.
  void Touched(Transform& target);
  void UnTouched(Transform& target);
  // When a paid unit lands.
  void CheckCampFire(CampfireComponent& target);

  // Units sent to `target` that have not landed yet.
  int UnitsInFlight(const CampfireComponent& target) const;

  void Fields(FieldVisitor& f) override;

 private:
  void Pay(CampfireComponent& target, ResourceType type);
  void Landed(CampfireComponent* target, DroppedResourceComponent* unit);
  // Raises every fire whose price is all paid and that waits for no unit (see PaymentsInFlight).
  void SettlePaidLevels();

  PaymentsInFlight inFlight_;
};
