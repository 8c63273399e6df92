// Opening the panel at a bed or furnishing and buying it.
#include "buildings/HouseItemPurchaseSystem.h"

#include <optional>
#include <typeinfo>

#include "buildings/BedComponent.h"
#include "buildings/EnviromentUpgradeScreen.h"
#include "buildings/HouseComponent.h"
#include "buildings/HouseEnviromentComponent.h"
#include "buildings/HousePanelWiring.h"
#include "buildings/HousePurchase.h"
#include "buildings/HouseRoomComponent.h"
#include "data/GameData.h"
#include "data/HouseConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/audio/Audio.h"
#include "framework/PlumeauHelper.h"

// Connects the player's trigger relay and three grade buttons to one purchase panel, for whichever
// item type the template is built with. Touched looks the item up and passes it to Show, which
// stores it in `touched` and opens the panel. UpgradeValue later reads `touched`, so a grade
// button does nothing until an item has been shown. Where beds and furnishings differ, the steps
// are virtual calls into the derived system.
template <class Item>
void HouseItemPurchaseSystem<Item>::OnInit() {
  screen = WireHousePanel(
      *this, engine().scene(), *game, [this](Transform& t) { Touched(t); }, [this](Transform& t) { UnTouched(t); },
      [this](EnviromentLevelType type) { UpgradeValue(type); });
}

template <class Item>
void HouseItemPurchaseSystem<Item>::Touched(Transform& target) {
  Item* found = Find(target);
  if (found && found->upgrade == EnviromentLevelType::None) Show(*found);
}

template <class Item>
void HouseItemPurchaseSystem<Item>::UnTouched(Transform& target) {
  if (!Find(target)) return;
  if (screen) screen->Hide();
  touched.reset();
}

template <class Item>
void HouseItemPurchaseSystem<Item>::Show(Item& target) {
  HouseComponent* house = game->house.get();
  const HouseRoomComponent* room = target.room.get();
  if (!house || !house->config || !room || !room->config) {
    Log::Error("{} on '{}': its room, the room's config or the house's config is missing; it cannot be bought",
               ReadableTypeName(typeid(Item)), target.gameObject().name);
    return;
  }
  const HouseConfig& factors = *house->config;
  // The Soft price serves as the test for whether the item is priced. Without it the panel is not
  // opened and `touched` keeps its earlier value.
  if (!target.Price(EnviromentLevelType::Soft, factors)) {
    ReportNoPrice(target, *room);
    return;
  }
  touched = &target;
  if (screen)
    screen->Show(Title(target), [&](EnviromentLevelType grade) { return *target.Price(grade, factors); },
                 target.icons);
}

template <class Item>
void HouseItemPurchaseSystem<Item>::UpgradeValue(EnviromentLevelType type) {
  Item* current = touched.get();
  HouseComponent* house = game->house.get();
  if (!current || !house || !house->config || !current->room || !current->room->room) return;
  const std::optional<float> price = current->Price(type, *house->config);
  // When the money falls short, nothing is taken, the panel stays open and `touched` stays set, so
  // another grade can still be pressed.
  if (!price || !TakeMoney(*player, *price)) return;
  if (screen) screen->Hide();
  // The grade is recorded first, so OfferNext and PreStart both run with the purchase already in
  // the room's record.
  Record(*current, type);
  OfferNext(*current);
  current->PreStart();
  engine().template System<Audio>().Play(SoundEffect::Payment);  // a dependent name: clang wants the keyword
  // Room numbers start at 0 but the event counts from 1: room 0 is sent as 1.
  PlumeauHelper::Instance().CustomEvent("furniture", Pair("room", current->room->room->number + 1),
                                        Pair("object", ObjectName(*current)), Pair("upgrade_type", type));
  touched.reset();
  RequestSave();
}

template <class Item>
void HouseItemPurchaseSystem<Item>::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("screen", screen);
  f(TouchedField(), touched);
}

// The method bodies live in this .cpp, and the header declares these instantiations extern.
// Another item type needs a line in both places.
template class HouseItemPurchaseSystem<BedComponent>;
template class HouseItemPurchaseSystem<HouseEnviromentComponent>;
