// HouseScreen: placing the label over the feeding zone and writing what is missing.
#include "buildings/HouseScreen.h"

#include <fmt/format.h>

#include "buildings/HouseComponent.h"
#include "buildings/PaymentsInFlight.h"
#include "data/CampFireLevel.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "player/TriggerListenerComponent.h"
#include "world/CameraPointComponent.h"

namespace {
// Rebuilds the house label from the current payment record on each Upd call: position first, then
// visibility, progress bar and the lines of missing resources. PreStart must supply the house and
// the game data beforehand, otherwise Upd returns at once.
constexpr float kWidth = 200.0f;
constexpr float kLineHeight = 50.0f;
}  // namespace

HouseScreen& HouseScreen::PreStart(HouseComponent& houseComponent, GameData& gameData) {
  house = &houseComponent;
  game = &gameData;
  return *this;
}

void HouseScreen::Upd() {
  if (!house || !game || !house->house) return;
  const HouseComponent& building = *house;
  const Transform& zone = building.toucher ? building.toucher->transform() : building.transform();
  if (game->cam && game->cam->camera) {
    // The point is taken one unit above the zone's origin. Its depth is dropped below, since the
    // label needs only x and y.
    const glm::vec3 screen = game->cam->camera->WorldToScreenPoint(zone.position() + glm::vec3(0, 1, 0));
    transform().SetPosition({screen.x, screen.y, 0.0f});
  }
  // The lines below are appended, so last frame's text has to be cleared first.
  if (cost) cost->text.clear();
  gameObject().SetActive(true);
  const HouseData& paid = *building.house;
  // Levels 1 to 3 have a next step to pay for. Outside them the label is scaled to zero while its
  // object stays active.
  if (paid.level <= 0 || paid.level > 3) {
    transform().SetLocalScale(glm::vec3(0.0f));
    return;
  }
  transform().SetLocalScale(glm::vec3(1.0f));
  const CampFireLevel* price = building.NextPrice();
  if (bar) bar->SetActive(price != nullptr);
  if (barFill && price) barFill->fillAmount = PaidShare(*price, paid.money, paid.wood, paid.stone);
  if (!cost) return;
  int lines = 0;
  if (price) {
    for (auto [missing, icon] : {std::pair{static_cast<float>(price->money) - paid.money, " <sprite=0>\n"},
                                 std::pair{static_cast<float>(price->wood) - paid.wood, " <sprite=1>\n"},
                                 std::pair{static_cast<float>(price->stone) - paid.stone, " <sprite=2>\n"}}) {
      // A price of 50 with 30 paid gives a line for 20. A resource paid in full gets no line and
      // takes no height.
      if (missing <= 0.0f) continue;
      cost->text += fmt::format("{}", missing) + icon;
      ++lines;
    }
  }
  // Two missing resources make the label 200 by 100, and none makes its height 0.
  if (rect) rect->SetSize({kWidth, kLineHeight * static_cast<float>(lines)});
}

void HouseScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("rect", rect);
  f("cost", cost);
  f("bar", bar);
  f("barFill", barFill);
  f("house", house);
}
