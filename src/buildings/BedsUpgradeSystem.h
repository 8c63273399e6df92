// BedsUpgradeSystem: buying beds. Touching a bed that can be bought opens the purchase panel
// with its three prices; a grade button buys it if the money is there, which brings its
// workers, sends "furniture" and saves.
#pragma once

#include "data/Enums.h"
#include "engine/Transform.h"
#include "framework/GameSystem.h"

class BedComponent;
class EnviromentUpgradeScreen;
class FinalizeLoading;

class BedsUpgradeSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // the player, the house and the bed map

  Ref<EnviromentUpgradeScreen> screen;
  Ref<BedComponent> bed;  // the one touched now

  void OnInit() override;
  void Touched(Transform& target);
  void UnTouched(Transform& target);
  void Show(BedComponent& target);
  void UpgradeValue(EnviromentLevelType type);

  void Fields(FieldVisitor& f) override;
};
