/*
 * Lists the panel's labels and buttons for reflection, after the fields of the base component.
 */
#include "devtools/CheatsPanelComponent.h"

#include "engine/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Each name is the key a visitor sees for that reference, so renaming one affects data stored
// under the old key. A new button needs a line here to be visited.
void CheatsPanelComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("GameFastSpeedText", GameFastSpeedText);
  f("NoAdsButtonText", NoAdsButtonText);
  f("CheatsSwitcherButton", CheatsSwitcherButton);
  f("MoneyButton", MoneyButton);
  f("ResourcesButton", ResourcesButton);
  f("DropButton", DropButton);
  f("GameSpeedButton", GameSpeedButton);
  f("NoAdsButton", NoAdsButton);
  f("SaveButton", SaveButton);
  f("RestartButton", RestartButton);
  f("ResetGameButton", ResetGameButton);
  f("NextDayButton", NextDayButton);
  f("EnableRewardButton", EnableRewardButton);
  f("HapticsButton", HapticsButton);
}
