// EnviromentUpgradeScreen: filling and closing the purchase panel.
#include "buildings/EnviromentUpgradeScreen.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "ui/NumberText.h"

// Fills the purchase panel with a title, pictures and prices, and opens or closes it by switching
// its object on or off. Being shown is nothing more than that object being active, so there is no
// separate flag to keep in step. Only the close button is connected here, once, even if Start runs
// again; the buy buttons get no listener from this code.
void EnviromentUpgradeScreen::Start() {
  if (exitBound_ || !Exit) return;
  exitBound_ = true;
  Exit->onClick.AddListener(*this, [this] { Hide(); });
}

void EnviromentUpgradeScreen::Show(const std::string& title, const std::function<float(EnviromentLevelType)>& price,
                                   const std::vector<std::string>& icons) {
  // All three pictures change or none does: with fewer than three names, or an image unset, the
  // earlier sprites stay.
  if (icon1 && icon2 && icon3 && icons.size() > 2) {
    icon1->sprite = icons[0];
    icon2->sprite = icons[1];
    icon3->sprite = icons[2];
  }
  gameObject().SetActive(true);
  if (txt) txt->text = title;
  // Prices are worked out at each opening, and only for labels that are set; they do not follow a
  // change made while the panel stays open.
  if (costText) costText->text = "<sprite=0>" + WholeNumberText(price(EnviromentLevelType::Soft));
  if (cost2Text) cost2Text->text = "<sprite=0>" + WholeNumberText(price(EnviromentLevelType::Reward));
  if (cost3Text) cost3Text->text = "<sprite=0>" + WholeNumberText(price(EnviromentLevelType::Hard));
}

void EnviromentUpgradeScreen::Hide() { gameObject().SetActive(false); }

bool EnviromentUpgradeScreen::shown() const { return gameObject().activeSelf(); }

void EnviromentUpgradeScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("txt", txt);
  f("costText", costText);
  f("cost2Text", cost2Text);
  f("cost3Text", cost3Text);
  f.Required("buttonSoft", buttonSoft, "that grade cannot be bought");
  f.Required("buttonReward", buttonReward, "that grade cannot be bought");
  f.Required("buttonHard", buttonHard, "that grade cannot be bought");
  f("icon1", icon1);
  f("icon2", icon2);
  f("icon3", icon3);
  f("Exit", Exit);
}
