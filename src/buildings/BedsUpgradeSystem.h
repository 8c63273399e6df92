// BedsUpgradeSystem: buying beds. Touching a bed that can be bought opens the purchase panel
// with its three prices; a grade button buys it if the money is there, which brings its
// workers, sends "furniture" and saves.
#pragma once

#include "buildings/HouseItemPurchaseSystem.h"

class BedComponent;

class BedsUpgradeSystem : public HouseItemPurchaseSystem<BedComponent> {
 protected:
  BedComponent* Find(Transform& target) const override;
  std::string Title(const BedComponent& bed) const override;
  void ReportNoPrice(const BedComponent& bed, const HouseRoomComponent& room) const override;
  void Record(BedComponent& bed, EnviromentLevelType type) override;
  // The room's second bed once its first is bought.
  void OfferNext(BedComponent& bed) override;
  std::string ObjectName(const BedComponent& bed) const override;
  const char* TouchedField() const override { return "bed"; }
};
