// HouseItemPurchaseSystem: what buying a bed and buying a furnishing share. Touching an item
// that can be bought opens the one purchase panel with its three prices; a grade button buys it
// if the money is there: the grade goes into the room's record, what it opens is offered, and
// the purchase sends "furniture" and saves. The bed and furnishing systems say where their items
// are, how the panel names them and what a purchase opens.
#pragma once

#include <string>

#include "data/Enums.h"
#include "engine/Transform.h"
#include "framework/GameSystem.h"

class EnviromentUpgradeScreen;
class FinalizeLoading;
class HouseRoomComponent;

template <class Item>
class HouseItemPurchaseSystem : public Tarvel::GameSystem {
 public:
  using ComesAfter = Tarvel::After<FinalizeLoading>;  // the player, the house and the item maps

  Ref<EnviromentUpgradeScreen> screen;

  void OnInit() override;
  void Touched(Transform& target);
  void UnTouched(Transform& target);
  void Show(Item& target);
  void UpgradeValue(EnviromentLevelType type);

  void Fields(FieldVisitor& f) override;

 protected:
  Ref<Item> touched;  // the one touched now

  // The item on `target`, if it is one of this system's.
  virtual Item* Find(Transform& target) const = 0;
  // The panel's title for `item`.
  virtual std::string Title(const Item& item) const = 0;
  // Logs that `item` has no price in its room's config.
  virtual void ReportNoPrice(const Item& item, const HouseRoomComponent& room) const = 0;
  // Writes the bought grade into the room's record.
  virtual void Record(Item& item, EnviromentLevelType type) = 0;
  // Offers what the purchase of `item` opens in its room.
  virtual void OfferNext(Item& item) = 0;
  // The "object" of the "furniture" event.
  virtual std::string ObjectName(const Item& item) const = 0;
  // The name the touched item is listed under among the fields.
  virtual const char* TouchedField() const = 0;
};

class BedComponent;
class HouseEnviromentComponent;
extern template class HouseItemPurchaseSystem<BedComponent>;
extern template class HouseItemPurchaseSystem<HouseEnviromentComponent>;
