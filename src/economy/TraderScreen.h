// TraderScreen: the trade panel shown while the player stands at an open trader: one sell button
// per resource carried (its label "amount<arrow><money>offer"), a sell-all button, the `nothing`
// notice for an empty bag, and the exit. Every sale sells the whole amount of a resource at the
// offer worked out by the last Costs(). Its side arrow points to the trader while the bag is full.
#pragma once

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class Button;
class GameData;
class PlayerData;
class RichTextLabel;
class SideArrowScreen;
class TraderConfig;

class TraderScreen : public Component {
 public:
  Ref<GameObject> nothing;  // shown when there is nothing to sell
  Ref<Button> exit;
  Ref<Button> sellWood;
  Ref<RichTextLabel> sellWoodText;
  Ref<Button> sellStone;
  Ref<RichTextLabel> sellStoneText;
  Ref<Button> sellFood;  // wheat
  Ref<RichTextLabel> sellFoodText;
  Ref<Button> sellBread;
  Ref<RichTextLabel> sellBreadText;
  Ref<Button> sellAll;
  Ref<RichTextLabel> sellAllText;
  Ref<SideArrowScreen> sideArrow;
  PlayerData* player = nullptr;
  TraderConfig* traderConfig = nullptr;
  GameData* game = nullptr;
  // The current offers in money, from the last Costs().
  float woodCost = 0;
  float stoneCost = 0;
  float foodCost = 0;
  float breadCost = 0;

  // Once, from the trader system: keeps the records, hides the panel and wires the buttons.
  TraderScreen& PreStart(PlayerData& player, TraderConfig& traderConfig, GameData& game);
  // Works out the offers and lays out the buttons for what the player carries.
  void Costs();
  void Show();
  void Hide();
  void SellWood();
  void SellStone();
  void SellFood();
  void SellBread();
  // Sells everything and closes the panel.
  void SellAll();

  void Fields(FieldVisitor& f) override;

 private:
  bool Ready() const { return player && traderConfig && game; }
  // Sets the amount to 0 and pays `offer`, whose coins fly from the button `from`.
  void Sell(ResourceType type, float offer, const Button* from);
};
