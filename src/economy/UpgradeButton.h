// UpgradeButton: one personal upgrade on the upgrade screen: its level ("lvl 1" to "lvl 4"), a
// level bar, the price of the next level (or "MAX"), the effect now and next; greyed while the
// price is out of reach.
#pragma once

#include <string>

#include <vector>

#include "data/CostEffect.h"
#include "engine/Component.h"

class Button;
class LineProgressBarComponent;
class RichTextLabel;
class Text;

class UpgradeButton : public Component {
 public:
  static constexpr int kTopLevel = kTopUpgradeLevel;

  Ref<Button> button;
  Ref<RichTextLabel> costText;
  Ref<RichTextLabel> description;
  Ref<LineProgressBarComponent> levelBar;  // optional
  Ref<Text> levelText;
  // What the effect is and its unit, around its numbers ("speed 5 -> 6 m/s"); either may be empty.
  std::string effectName;
  std::string effectUnit;

  // Shows `level` of the upgrade whose table is `costEffects` against `money`; returns the price
  // of the next level, 0 at the top. A table without the rows for this level is a content error:
  // the button is greyed and the returned price can never be paid.
  float SetCost(int level, const std::vector<CostEffect>& costEffects, float money);

  void Fields(FieldVisitor& f) override;

 private:
  // The effect's numbers with its name and unit.
  std::string Described(const std::string& numbers) const;
};
