// The upgrade panel: prices, and the four purchases.
#include "economy/UpgradesScreen.h"

#include <functional>

#include "data/Enums.h"
#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "economy/SignalSetParams.h"
#include "economy/UpgradeButton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "framework/PlumeauHelper.h"
#include "ui/SideArrowScreen.h"

namespace {

// Runs the upgrade panel: it prices the four upgrades for the player's levels and money and sells
// one level per press. PreStart has to come first, as it supplies the records and wires the
// buttons; Show then calls Costs, which stores the prices that the purchases use. A purchase goes
// through Buy, which changes the player's record and dispatches SignalSetParams. UpgradesSystem
// listens to it, applies the levels and calls Costs again, so the next press meets fresh prices.
void Wire(Button* button, const Object& owner, std::function<void()> onClick) {
  if (button) button->onClick.AddListener(owner, std::move(onClick));
}

Button* ButtonOf(const Ref<UpgradeButton>& upgrade) { return upgrade ? upgrade->button.get() : nullptr; }

float SetCost(const Ref<UpgradeButton>& upgrade, int level, const std::vector<CostEffect>& table, float money) {
  return upgrade ? upgrade->SetCost(level, table, money) : 0.0f;
}

}  // namespace

UpgradesScreen& UpgradesScreen::PreStart(PlayerData& playerData, PlayerConfig& config, GameData& gameData) {
  player = &playerData;
  playerConfig = &config;
  game = &gameData;
  gameObject().SetActive(false);
  Wire(exit.get(), *this, [this] { Hide(); });
  Wire(ButtonOf(upgradeSpeed), *this, [this] { UpgradeSpeed(); });
  Wire(ButtonOf(upgradeCapacity), *this, [this] { UpgradeCapacity(); });
  Wire(ButtonOf(upgradeHot), *this, [this] { UpgradeHot(); });
  Wire(ButtonOf(upgradeHarvest), *this, [this] { UpgradeHarvest(); });
  Expect(exit && ButtonOf(upgradeSpeed) && ButtonOf(upgradeCapacity) && ButtonOf(upgradeHot) && ButtonOf(upgradeHarvest),
         *this, "exit or an upgrade button (upgradeSpeed, upgradeHot, upgradeCapacity, upgradeHarvest, each with its "
         "button) is not set; that upgrade cannot be bought");
  return *this;
}

void UpgradesScreen::Costs() {
  if (!Ready()) return;
  const float money = player->Stock(ResourceType::money);
  const PlayerConfig& c = *playerConfig;
  speedCost = SetCost(upgradeSpeed, player->speedLevel, c.moveSpeed, money);
  harvestCost = SetCost(upgradeHarvest, player->harvestLevel, c.harvestRate, money);
  hotCost = SetCost(upgradeHot, player->hotLevel, c.freezeTime, money);
  capacityCost = SetCost(upgradeCapacity, player->capacityLevel, c.capacity, money);
}

// NOTE: shown before the prices are worked out: greying reaches only the images being shown.
void UpgradesScreen::Show() {
  if (!Ready()) return;
  gameObject().SetActive(true);
  Costs();
  game->upgradesOpened = true;
}

void UpgradesScreen::Hide() {
  gameObject().SetActive(false);
  // `game` is null until PreStart, so an earlier call only deactivates the panel.
  if (game) game->upgradesOpened = false;
}

// `level` refers to the player's own record, while `price` is a copy that the repricing during the
// dispatch cannot alter. Example: level 0, money 50 and price 30 leave level 1 and money 20.
bool UpgradesScreen::Buy(int32_t& level, float price, const char* type) {
  if (!Ready() || level > UpgradeButton::kTopLevel - 1) return false;
  float& money = player->reses[ResourceType::money];
  // Exactly the price is enough. The infinite price of a table that lacks rows is turned down
  // here.
  if (money < price) return false;
  level += 1;
  money -= price;
  engine().System<Audio>().Play(SoundEffect::LevelUp);
  // Has to follow both changes: the listener reads the new level and the remaining money to apply,
  // reprice and save.
  Signals::Get<SignalSetParams>().Dispatch();
  // `level` is already raised and is reported counting from 1, as on the button: the first
  // purchase sends 2.
  PlumeauHelper::Instance().CustomEvent("upgrade", Pair("type", type), Pair("level", level + 1));
  return true;
}

void UpgradesScreen::UpgradeHarvest() { Buy(player->harvestLevel, harvestCost, "mining"); }
void UpgradesScreen::UpgradeSpeed() { Buy(player->speedLevel, speedCost, "speed"); }
void UpgradesScreen::UpgradeCapacity() { Buy(player->capacityLevel, capacityCost, "capacity"); }
void UpgradesScreen::UpgradeHot() { Buy(player->hotLevel, hotCost, "clothes"); }

void UpgradesScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("exit", exit);
  f("upgradeSpeed", upgradeSpeed);
  f("upgradeHot", upgradeHot);
  f("upgradeCapacity", upgradeCapacity);
  f("upgradeHarvest", upgradeHarvest);
  f("sideArrow", sideArrow);
  f("speedCost", speedCost);
  f("harvestCost", harvestCost);
  f("hotCost", hotCost);
  f("capacityCost", capacityCost);
}
