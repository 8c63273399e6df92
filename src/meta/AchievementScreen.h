// AchievementScreen: the achievements panel with its three tabs (achievements, daily quests,
// daily reward), the button on the HUD that opens it, and the badges that count what is ready
// to collect: one per tab and the total on the open button (shown above 0, at most 99).
// Every reference is optional: a missing one is skipped.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"

class Button;
class Text;

class AchievementScreen : public Component {
 public:
  Ref<Button> OpenPanelButton;
  Ref<Text> OpenPanelText;
  Ref<Button> ExitButton;
  Ref<Button> AchievementsButton;
  Ref<Button> QuestsButton;
  Ref<Button> DailyButton;
  Ref<Text> AchievementsText;
  Ref<Text> QuestsText;
  Ref<Text> DailyText;
  Ref<GameObject> AchievementsPanel;
  Ref<GameObject> QuestsPanel;
  Ref<GameObject> DailyPanel;

  void ShowPanel(bool status);
  // 0 achievements, 1 quests, 2 daily reward.
  void ShowPanels(int32_t index);
  void SetAchievemts(int32_t count);
  void SetQuests(int32_t count);
  void SetDaily(int32_t count);
  void SetTexts();
  void Back();

  int32_t achievemnts() const { return _achievemnts; }
  int32_t quests() const { return _quests; }
  int32_t daily() const { return _daily; }
  int32_t total() const { return _total; }

  void Start() override;
  void Fields(FieldVisitor& f) override;

 private:
  int32_t _achievemnts = 0;
  int32_t _quests = 0;
  int32_t _daily = 0;
  int32_t _total = 0;
  bool badgeShown_[4] = {};  // open button, achievements, quests, daily
};
