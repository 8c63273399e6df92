// CheatsPanelComponent: the root of the cheats panel. Its first child is the switcher button,
// the others are the action buttons; the buttons' connections to the Cheats actions are scene
// values here (the Cheats system connects each one that is set).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class Button;
class Text;

class CheatsPanelComponent : public Component {
 public:
  Ref<Text> GameFastSpeedText;
  Ref<Text> NoAdsButtonText;
  Ref<Button> CheatsSwitcherButton;

  // The action buttons.
  Ref<Button> MoneyButton;
  Ref<Button> ResourcesButton;
  Ref<Button> DropButton;
  Ref<Button> GameSpeedButton;
  Ref<Button> NoAdsButton;
  Ref<Button> SaveButton;
  Ref<Button> RestartButton;
  Ref<Button> ResetGameButton;
  Ref<Button> NextDayButton;      // the daily quests' CheatNextDay
  Ref<Button> EnableRewardButton;  // the daily reward's EnableReward
  Ref<Button> HapticsButton;      // shows or hides the haptics developer panel

  void Fields(FieldVisitor& f) override;
};
