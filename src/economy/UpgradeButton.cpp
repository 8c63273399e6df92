// An upgrade button's texts, bar and greying.
#include "economy/UpgradeButton.h"

#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "ui/LineProgressBarComponent.h"
#include "ui/NumberText.h"
#include "util/My.h"

// Fills an upgrade button from a 0-based level, the upgrade's table and the player's money, and
// hands the price of the next level back to the caller. SetCost checks the table first, then
// writes the price and the effect's numbers, which Described joins with their optional name and
// unit, and decides the greying last. An unset widget is skipped, so a partly filled button still
// works out its price.
std::string UpgradeButton::Described(const std::string& numbers) const {
  std::string text = effectName.empty() ? numbers : effectName + " " + numbers;
  return effectUnit.empty() ? text : text + " " + effectUnit;
}

float UpgradeButton::SetCost(int level, const std::vector<CostEffect>& costEffects, float money) {
  if (levelText) levelText->text = "lvl " + std::to_string(level + 1);
  if (levelBar) levelBar->Set(level, true);

  // Below the top both the current and the next row are read, so level 1 needs 3 rows; the top
  // level reads only its own.
  const size_t rowsNeeded = static_cast<size_t>(level < kTopLevel ? level + 2 : level + 1);
  if (level < 0 || costEffects.size() < rowsNeeded) {
    Log::Error("UpgradeButton on '{}': its PlayerConfig table has {} rows, level {} needs {}; give every upgrade "
               "table four rows",
               gameObject().name, costEffects.size(), level, level < 0 ? 0 : rowsNeeded);
    if (button) My::GrayUI(button->transform(), true);
    // No amount of money reaches infinity, so UpgradesScreen::Buy refuses this price as well.
    return std::numeric_limits<float>::infinity();
  }

  const float price = NextPrice(costEffects, level).value_or(0.0f);
  const CostEffect& now = costEffects[static_cast<size_t>(level)];
  if (level < kTopLevel) {
    const CostEffect& next = costEffects[static_cast<size_t>(level + 1)];
    if (costText) costText->text = "<sprite=0> " + WholeNumberText(price);
    if (description) description->text = Described(PlainNumberText(now.effect) + "<sprite=4> " + PlainNumberText(next.effect));
  } else {
    if (costText) costText->text = "MAX";
    if (description) description->text = Described(PlainNumberText(now.effect));
  }
  // At the top the price is 0, so lack of money does not grey the "MAX" button; Buy refuses it by
  // level.
  if (button) My::GrayUI(button->transform(), money < price);
  return price;
}

void UpgradeButton::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("button", button);
  f("costText", costText);
  f("description", description);
  f("levelBar", levelBar);
  f("levelText", levelText);
  f("effectName", effectName);
  f("effectUnit", effectUnit);
}
