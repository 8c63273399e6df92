// The trade panel: offers, labels and the sales.
#include "economy/TraderScreen.h"

#include <functional>
#include <string>

#include "data/Enums.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/TraderConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "player/SignalFlights.h"
#include "ui/NumberText.h"
#include "ui/SideArrowScreen.h"

namespace {

// Rich text sprite tags placed between the amount and the price, and before the total on the
// sell-all label.
constexpr const char* kArrowToMoney = "<sprite=4><sprite=0>";

// An unset button is passed over here; PreStart checks for those separately.
void Wire(Button* button, const Object& owner, std::function<void()> onClick) {
  if (button) button->onClick.AddListener(owner, std::move(onClick));
}

// One resource's button and label: shown while some is carried; returns the offer.
float Offer(const PlayerData& player, ResourceType type, float unitPrice, Button* button, RichTextLabel* label) {
  // The label shows whole numbers but the returned offer keeps its fraction: 3 stone at 0.75
  // return 2.25, and that is the sum credited on sale.
  const float amount = player.Stock(type);
  if (button) button->gameObject().SetActive(amount > 0);
  const float offer = amount * unitPrice;
  if (label) label->text = WholeNumberText(amount) + kArrowToMoney + WholeNumberText(offer);
  return offer;
}

}  // namespace

// Keeps plain pointers to the record, the prices and the game data, so all three must outlive the
// screen. Returns the screen itself so that the call can be chained.
TraderScreen& TraderScreen::PreStart(PlayerData& playerData, TraderConfig& config, GameData& gameData) {
  player = &playerData;
  traderConfig = &config;
  game = &gameData;
  gameObject().SetActive(false);
  Wire(exit.get(), *this, [this] { Hide(); });
  Wire(sellWood.get(), *this, [this] { SellWood(); });
  Wire(sellStone.get(), *this, [this] { SellStone(); });
  Wire(sellFood.get(), *this, [this] { SellFood(); });
  Wire(sellBread.get(), *this, [this] { SellBread(); });
  Wire(sellAll.get(), *this, [this] { SellAll(); });
  // Runs after the wiring, which skips unset buttons silently; this check covers the same six.
  for (const Ref<Button>* button : {&exit, &sellWood, &sellStone, &sellFood, &sellBread, &sellAll})
    ExpectSet(*this, *button);
  return *this;
}

// Refreshes the four stored offers that the Sell methods later pay out, so it has to run after
// every change of stock made here. With the default prices, 4 wood, 4 stone, 2 wheat and 1 bread
// give 2 + 3 + 2 + 1 = 8.
void TraderScreen::Costs() {
  if (!Ready()) return;
  const PlayerData& p = *player;
  woodCost = Offer(p, ResourceType::wood, traderConfig->woodCost, sellWood.get(), sellWoodText.get());
  stoneCost = Offer(p, ResourceType::stone, traderConfig->stoneCost, sellStone.get(), sellStoneText.get());
  foodCost = Offer(p, ResourceType::wheat, traderConfig->foodCost, sellFood.get(), sellFoodText.get());
  breadCost = Offer(p, ResourceType::bread, traderConfig->breadCost, sellBread.get(), sellBreadText.get());
  if (sellAllText) sellAllText->text = kArrowToMoney + WholeNumberText(woodCost + stoneCost + foodCost + breadCost);
  // Decided by the stock and not by the total, so goods priced at 0 can still be sold off.
  const bool anything = p.Stock(ResourceType::stone) > 0 || p.Stock(ResourceType::wood) > 0 ||
                        p.Stock(ResourceType::wheat) > 0 || p.Stock(ResourceType::bread) > 0;
  if (sellAll) sellAll->gameObject().SetActive(anything);
  if (nothing) nothing->SetActive(!anything);
}

// The offers are worked out before the panel appears, so it never opens with the labels or sums of
// an earlier visit.
void TraderScreen::Show() {
  if (!Ready()) return;
  Costs();
  gameObject().SetActive(true);
  game->traderOpened = true;
}

// Does not ask for Ready, only for the game data, so it can also be called before PreStart. The
// stand system calls it whenever the player walks away.
void TraderScreen::Hide() {
  gameObject().SetActive(false);
  if (game) game->traderOpened = false;
}

// Callers check Ready first, as the record is used here without a test. The whole stock of the
// type goes at once, for the offer that Costs last stored.
void TraderScreen::Sell(ResourceType type, float offer, const Button* from) {
  player->reses[type] = 0;
  player->reses[ResourceType::money] += offer;
  // The coins fly from the button pressed to the money counter.
  const glm::vec3 at = from ? from->transform().position() : transform().position();
  Signals::Get<SignalCoinsToCounter>().Dispatch(offer, at);
}

void TraderScreen::SellWood() {
  if (!Ready()) return;
  Sell(ResourceType::wood, woodCost, sellWood.get());
  engine().System<Audio>().Play(SoundEffect::Payment);
  // Recomputing brings this offer to 0 and hides its button, so a second press has nothing left to
  // pay. The other single sales end the same way.
  Costs();
}

void TraderScreen::SellStone() {
  if (!Ready()) return;
  Sell(ResourceType::stone, stoneCost, sellStone.get());
  engine().System<Audio>().Play(SoundEffect::Payment);
  Costs();
}

void TraderScreen::SellFood() {
  if (!Ready()) return;
  Sell(ResourceType::wheat, foodCost, sellFood.get());
  engine().System<Audio>().Play(SoundEffect::Payment);
  Costs();
}

void TraderScreen::SellBread() {
  if (!Ready()) return;
  Sell(ResourceType::bread, breadCost, sellBread.get());
  engine().System<Audio>().Play(SoundEffect::Payment);
  Costs();
}

void TraderScreen::SellAll() {
  if (!Ready()) return;
  // All four sales start from the same button, so the coins fly from the one pressed. A resource
  // that is not carried has an offer of 0 and adds nothing to the money.
  Sell(ResourceType::wood, woodCost, sellAll.get());
  Sell(ResourceType::stone, stoneCost, sellAll.get());
  Sell(ResourceType::wheat, foodCost, sellAll.get());
  Sell(ResourceType::bread, breadCost, sellAll.get());
  // One sound serves the whole sale. The panel then closes without a refresh; Show recomputes the
  // offers before it is seen again.
  engine().System<Audio>().Play(SoundEffect::Payment);
  Hide();
}

// The buttons are declared as required with a note on what is lost without them. The labels are
// optional, which matches the null tests in Offer and Costs.
void TraderScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("nothing", nothing);
  f.Required("exit", exit, "that sale cannot be made");
  f.Required("sellWood", sellWood, "that sale cannot be made");
  f("sellWoodText", sellWoodText);
  f.Required("sellStone", sellStone, "that sale cannot be made");
  f("sellStoneText", sellStoneText);
  f.Required("sellFood", sellFood, "that sale cannot be made");
  f("sellFoodText", sellFoodText);
  f.Required("sellBread", sellBread, "that sale cannot be made");
  f("sellBreadText", sellBreadText);
  f.Required("sellAll", sellAll, "that sale cannot be made");
  f("sellAllText", sellAllText);
  f("sideArrow", sideArrow);
  f("woodCost", woodCost);
  f("stoneCost", stoneCost);
  f("foodCost", foodCost);
  f("breadCost", breadCost);
}
