// Drawing one achievement or quest row from its record.
#include "meta/AchievementUIComponent.h"

#include <cmath>
#include <string>

#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/RichTextLabel.h"
#include "meta/AchievementData.h"
#include "meta/DigitRounding.h"
#include "ui/NumberText.h"

// Binds a row to its record and draws it from there. PreStart keeps pointers to the record and its
// configuration, and SetProgress reads them afresh on each call, so changes to the record show at
// the next redraw. Until PreStart has run, SetProgress does nothing.
void AchievementUIComponent::PreStart(AchievementData& data) {
  achievementData = &data;
  config = data.config;
}

void AchievementUIComponent::SetProgress() {
  AchievementData* data = achievementData;
  if (!data || !config) return;
  // Leaves before any text is built, since the target is +infinity at max level.
  if (data->isMaxLevel) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  const bool ready = data->progress >= 1.0f;
  if (progressBar) {
    DOKill(*progressBar);
    DOFillAmount(*progressBar, data->progress, 1.0f);
  }
  if (progressPercents)
    progressPercents->text = ready ? "GET" : WholeNumberText(data->progress * 100.0f) + "%";
  // Both numbers are counted from the baseline: value 130, baseline 100 and target 150 give "30 /
  // 50".
  if (progressText)
    progressText->text = WholeNumberText(data->value - data->oldValue) + " / " + WholeNumberText(data->need - data->oldValue);
  if (achievementName) {
    // Levels are numbered from 1 for the player, and only where there can be more than one.
    const bool levelled = config->value.size() > 1 || config->endless;
    achievementName->text = levelled ? config->Name + " " + std::to_string(data->level + 1) : config->Name;
  }
  if (achievementDescrition) achievementDescrition->text = config->description;
  if (rewardtext) rewardtext->text = config->rewardPrefix + GeneralNumberText(data->reward) + config->rewardPostfix;
  // With several ready rows, the one redrawn last ends up first.
  if (ready) transform().SetAsFirstSibling();
}

void AchievementUIComponent::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("button", button);
  f("configType", configType);
  f("quest", quest);
  f("achievementName", achievementName);
  f("achievementDescrition", achievementDescrition);
  f("progressText", progressText);
  f("progressPercents", progressPercents);
  f("rewardtext", rewardtext);
  f("progressBar", progressBar);
}
