// EnviromentUpgradeSystem: buying furnishings, through the same panel as the beds. A purchase
// counts towards the room's unlock order and opens the furnishings numbered next.
#pragma once

#include "data/Enums.h"
#include "engine/Transform.h"
#include "framework/GameSystem.h"

class EnviromentUpgradeScreen;
class FinalizeLoading;
class HouseEnviromentComponent;

class EnviromentUpgradeSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // the player, the house and the furnishing map

  Ref<EnviromentUpgradeScreen> screen;
  Ref<HouseEnviromentComponent> env;  // the one touched now

  void OnInit() override;
  void Touched(Transform& target);
  void UnTouched(Transform& target);
  void Show(HouseEnviromentComponent& target);
  void UpgradeValue(EnviromentLevelType type);
  // Records the grade, counts the purchase and reports it.
  void Upgrade(EnviromentLevelType type);

  void Fields(FieldVisitor& f) override;
};
