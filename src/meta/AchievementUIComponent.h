// AchievementUIComponent: one row of the achievements or daily-quests list: title, description,
// progress as text, percentage and bar, the reward, and the button that collects a ready level.
// The scene says which configuration it shows by its type and list (`configType`, `quest`); the
// manager of that list binds its record to it. At max level the row hides itself.
#pragma once

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

struct AchievementConfig;
struct AchievementData;
class Button;
class Image;
class RichTextLabel;

class AchievementUIComponent : public Component {
 public:
  Ref<Button> button;
  AchievementType configType = AchievementType::Money;
  bool quest = false;  // a daily quest's row rather than an achievement's
  Ref<RichTextLabel> achievementName;
  Ref<RichTextLabel> achievementDescrition;
  Ref<RichTextLabel> progressText;
  Ref<RichTextLabel> progressPercents;
  Ref<RichTextLabel> rewardtext;
  Ref<Image> progressBar;
  // Set by the manager's PreStart call; the record and its configuration outlive the row.
  const AchievementConfig* config = nullptr;
  AchievementData* achievementData = nullptr;

  void PreStart(AchievementData& data);
  void SetProgress();

  void Fields(FieldVisitor& f) override;
};
