// UpgradesScreen: the upgrade panel shown while the player stands at an open upgrade stand: the
// four personal upgrades with their levels, effects and prices, each bought with one press.
// Its side arrow points to the stand whenever some upgrade is affordable.
#pragma once

#include <cstdint>

#include "engine/Component.h"

class Button;
class GameData;
class PlayerConfig;
class PlayerData;
class SideArrowScreen;
class UpgradeButton;

class UpgradesScreen : public Component {
 public:
  Ref<Button> exit;
  Ref<UpgradeButton> upgradeSpeed;
  Ref<UpgradeButton> upgradeHot;
  Ref<UpgradeButton> upgradeCapacity;
  Ref<UpgradeButton> upgradeHarvest;
  Ref<SideArrowScreen> sideArrow;
  PlayerData* player = nullptr;
  PlayerConfig* playerConfig = nullptr;
  GameData* game = nullptr;
  // The prices of the next levels from the last Costs(); 0 at the top level.
  float speedCost = 0;
  float harvestCost = 0;
  float hotCost = 0;
  float capacityCost = 0;

  // Once, from the upgrades system: keeps the records, hides the panel and wires the buttons.
  UpgradesScreen& PreStart(PlayerData& player, PlayerConfig& playerConfig, GameData& game);
  void Costs();
  void Show();
  void Hide();
  // Each buys the next level when there is one and the money suffices, then asks for the
  // levels to be applied (SignalSetParams).
  void UpgradeHarvest();
  void UpgradeSpeed();
  void UpgradeCapacity();
  void UpgradeHot();

  void Fields(FieldVisitor& f) override;

 private:
  bool Ready() const { return player && playerConfig && game; }
  // One level more for the price, then "upgrade" with its analytics type.
  bool Buy(int32_t& level, float price, const char* type);
};
