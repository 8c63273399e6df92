// EnviromentUpgradeScreen: the purchase panel of a bed or furnishing: its title, three icons and
// the three grades' prices in money, each on its buy button, and a close button.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"

class Button;
class Image;
class RichTextLabel;
class Text;

class EnviromentUpgradeScreen : public Component {
 public:
  Ref<Text> txt;
  Ref<RichTextLabel> costText;
  Ref<RichTextLabel> cost2Text;
  Ref<RichTextLabel> cost3Text;
  Ref<Button> buttonSoft;
  Ref<Button> buttonReward;
  Ref<Button> buttonHard;
  Ref<Image> icon1;
  Ref<Image> icon2;
  Ref<Image> icon3;
  Ref<Button> Exit;

  void Start() override;
  // Opens the panel for one purchase: each grade's button shows `price` of that grade.
  void Show(const std::string& title, const std::function<float(EnviromentLevelType)>& price,
            const std::vector<std::string>& icons);
  // Closes the panel; the item shown stays current in its system.
  void Hide();
  bool shown() const;

  void Fields(FieldVisitor& f) override;

 private:
  bool exitBound_ = false;
};
