// The achievements panel: opening, tabs and badges.
#include "meta/AchievementScreen.h"

#include <algorithm>
#include <string>

#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/PanelSound.h"
#include "meta/ContentScrollerComponent.h"

namespace {

// The badge is the label's parent: it grows in while there is something to collect.
Transform* Badge(Text* label) {
  if (!label) return nullptr;
  return label->transform().parent();
}

// The counters are set every second: the badge tweens only when it turns on or off, so a
// steady badge does not bounce each time.
void ShowBadge(Text* label, int32_t count, bool& shown) {
  // A label that is missing or has no parent is skipped. `shown` is the caller's slot in
  // badgeShown_, updated here, so each badge remembers its own state between calls.
  Transform* badge = Badge(label);
  if (!badge) return;
  // The number is written before the early return below, so a badge that stays on still follows
  // its count; 120 is written as "99".
  label->text = std::to_string(std::clamp(count, 0, 99));
  if ((count > 0) == shown) return;
  shown = count > 0;
  // Turning off within a second of turning on would otherwise leave two tweens pulling at the same
  // scale.
  DOKill(*badge);
  DOScale(*badge, shown ? 1.0f : 0.0f, 1.0f).SetEase(EaseType::OutBack);
}

}  // namespace

void AchievementScreen::Start() {
  gameObject().SetActive(false);
  auto wire = [this](Button* button, auto onClick) {
    if (button) button->onClick.AddListener(*this, onClick);
  };
  wire(OpenPanelButton.get(), [this] { ShowPanel(true); });
  wire(ExitButton.get(), [this] { ShowPanel(false); });
  wire(AchievementsButton.get(), [this] { ShowPanels(0); });
  wire(QuestsButton.get(), [this] { ShowPanels(1); });
  wire(DailyButton.get(), [this] { ShowPanels(2); });
  // Badges start at scale 0 with their flags false. The two must agree: with a flag left true, the
  // first count above 0 would return early in ShowBadge and the badge would stay invisible.
  for (Text* label : {OpenPanelText.get(), AchievementsText.get(), QuestsText.get(), DailyText.get()})
    if (Transform* badge = Badge(label)) badge->SetLocalScale(glm::vec3(0.0f));
  for (bool& shown : badgeShown_) shown = false;
  Back();
  ShowPanels(0);
}

void AchievementScreen::ShowPanel(bool status) {
  PanelSound(gameObject(), status);
  gameObject().SetActive(status);
  if (OpenPanelButton) OpenPanelButton->gameObject().SetActive(!status);
  Back();
}

// An index outside 0 to 2 hides all three tabs.
void AchievementScreen::ShowPanels(int32_t index) {
  Back();
  if (AchievementsPanel) AchievementsPanel->SetActive(index == 0);
  if (QuestsPanel) QuestsPanel->SetActive(index == 1);
  if (DailyPanel) DailyPanel->SetActive(index == 2);
}

void AchievementScreen::SetAchievemts(int32_t count) {
  _achievemnts = count;
  SetTexts();
}

void AchievementScreen::SetQuests(int32_t count) {
  _quests = count;
  SetTexts();
}

void AchievementScreen::SetDaily(int32_t count) {
  _daily = count;
  SetTexts();
}

// Each setter comes through here, so the total cannot lag behind its parts: counts of 2, 3 and 0
// put 5 on the open button. Redrawing all four badges is cheap, since those that stay on or off
// start no tween.
void AchievementScreen::SetTexts() {
  _total = _achievemnts + _quests + _daily;
  ShowBadge(OpenPanelText.get(), _total, badgeShown_[0]);
  ShowBadge(AchievementsText.get(), _achievemnts, badgeShown_[1]);
  ShowBadge(QuestsText.get(), _quests, badgeShown_[2]);
  ShowBadge(DailyText.get(), _daily, badgeShown_[3]);
}

// Inactive children are asked for too, because this also runs while the panel is closed or a tab
// is hidden.
void AchievementScreen::Back() {
  for (ContentScrollerComponent* scroller : gameObject().GetComponentsInChildren<ContentScrollerComponent>(true))
    scroller->Back();
}

void AchievementScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("OpenPanelButton", OpenPanelButton);
  f("OpenPanelText", OpenPanelText);
  f("ExitButton", ExitButton);
  f("AchievementsButton", AchievementsButton);
  f("QuestsButton", QuestsButton);
  f("DailyButton", DailyButton);
  f("AchievementsText", AchievementsText);
  f("QuestsText", QuestsText);
  f("DailyText", DailyText);
  f("AchievementsPanel", AchievementsPanel);
  f("QuestsPanel", QuestsPanel);
  f("DailyPanel", DailyPanel);
}
