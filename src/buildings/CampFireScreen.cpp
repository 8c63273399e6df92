// CampFireScreen: placing the label over its campfire and writing what is missing.
#include "buildings/CampFireScreen.h"

#include <string>

#include "buildings/CampfireComponent.h"
#include "buildings/PaymentsInFlight.h"
#include "data/CampFireLevel.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "world/CameraPointComponent.h"

namespace {
// Keeps a screen-space label over one campfire and rewrites it from the fire's record on each
// update. PreStart supplies the fire and the shared data, and Upd then places the label, picks
// between the locked marker and the list of missing resources, and sets the bar from Progress.
// Nothing is cached between updates, so a payment shows at the next one.
constexpr float kWidth = 200.0f;
constexpr float kLineHeight = 50.0f;
}  // namespace

CampFireScreen& CampFireScreen::PreStart(CampfireComponent& campfireComponent, GameData& gameData,
                                         PlayerData& playerData) {
  // The player is kept as a raw pointer, so the PlayerData must outlive the label.
  campfire = &campfireComponent;
  game = &gameData;
  player = &playerData;
  return *this;
}

void CampFireScreen::Upd() {
  if (!campfire || !game || !player) return;
  const CampfireComponent& fire = *campfire;
  if (game->cam && game->cam->camera) {
    // The point kLift above the fire is projected and its depth dropped. Without a camera the
    // label keeps its last position.
    const glm::vec3 screen =
        game->cam->camera->WorldToScreenPoint(fire.transform().position() + glm::vec3(0, kLift, 0));
    transform().SetPosition({screen.x, screen.y, 0.0f});
  }
  // The lines below are appended, so the old text has to go first.
  if (cost) cost->text.clear();
  gameObject().SetActive(true);
  const bool paying = fire.PrerequisiteMet(*player) && fire.NextPrice();
  if (bar) bar->SetActive(paying);
  if (barFill && paying) barFill->fillAmount = Progress();
  if (!cost) return;
  // The locked marker returns before the resize, so rect keeps its former size.
  if (!fire.PrerequisiteMet(*player)) {
    cost->text = "<sprite=6>";
    return;
  }
  int lines = 0;
  if (const CampFireLevel* price = fire.NextPrice()) {
    const CampFire& paid = *fire.data;
    for (auto [missing, icon] : {std::pair{price->money - paid.money, " <sprite=0>\n"},
                                 std::pair{price->wood - paid.wood, " <sprite=1>\n"},
                                 std::pair{price->stone - paid.stone, " <sprite=2>\n"}}) {
      // With a price of 10 wood and 4 paid, the line shows 6. Paid-up and overpaid resources give
      // 0 or less and take no line.
      if (missing <= 0) continue;
      cost->text += std::to_string(missing) + icon;
      ++lines;
    }
  }
  // Two missing resources give a height of 100, none gives 0.
  if (rect) rect->SetSize({kWidth, kLineHeight * static_cast<float>(lines)});
}

float CampFireScreen::Progress() const {
  const CampFireLevel* price = campfire ? campfire->NextPrice() : nullptr;
  if (!price) return 0.0f;
  const CampFire& paid = *campfire->data;
  return PaidShare(*price, static_cast<float>(paid.money), static_cast<float>(paid.wood),
                   static_cast<float>(paid.stone));
}

// The game and player pointers are not visited; they come from PreStart.
void CampFireScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("rect", rect);
  f("cost", cost);
  f("bar", bar);
  f("barFill", barFill);
  f("campfire", campfire);
}
