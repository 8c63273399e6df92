// EnviromentUpgradeSystem: buying furnishings, through the same panel as the beds. A purchase
// counts towards the room's unlock order and opens the furnishings numbered next.
#pragma once

#include "buildings/HouseItemPurchaseSystem.h"

class HouseEnviromentComponent;

class EnviromentUpgradeSystem : public HouseItemPurchaseSystem<HouseEnviromentComponent> {
 protected:
  HouseEnviromentComponent* Find(Transform& target) const override;
  std::string Title(const HouseEnviromentComponent& item) const override;
  void ReportNoPrice(const HouseEnviromentComponent& item, const HouseRoomComponent& room) const override;
  // Records the grade and counts the purchase in the room's unlock order.
  void Record(HouseEnviromentComponent& item, EnviromentLevelType type) override;
  void OfferNext(HouseEnviromentComponent& item) override;
  std::string ObjectName(const HouseEnviromentComponent& item) const override;
  const char* TouchedField() const override { return "env"; }
};
