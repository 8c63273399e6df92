// PaymentsInFlight: the paid units on their way to the buildings they pay (the campfires, the
// house), and the rule both payment loops settle a level by. A level rises when its last unit
// lands; but a quit right after the last payment stores the whole price with the level unchanged,
// and a price lowered in the content can be below what a record has paid. Then nothing is missing
// and nothing lands again, so each loop also raises, every tick and whether or not the player
// stands there, a level whose price is all paid once no unit is on its way to it any more.
#pragma once

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class DroppedResourceComponent;
struct CampFireLevel;

class PaymentsInFlight {
 public:
  void Sent(Component& target, DroppedResourceComponent& unit);
  // A unit down (or, with null, none: only the destroyed ones are forgotten).
  void Landed(const DroppedResourceComponent* unit);
  // Units sent to `target` that have not landed yet; a unit destroyed on the way no longer counts.
  int Count(const Component& target) const;

 private:
  std::vector<std::pair<Ref<Component>, Ref<DroppedResourceComponent>>> flying_;
};

// Whether `paid` covers `price` (what was paid beyond a lowered price counts as paid).
bool PricePaid(const CampFireLevel& price, float money, float wood, float stone);
// How much of `price` is paid, 0..1, money, wood and stone counted together (the labels' bars).
float PaidShare(const CampFireLevel& price, float money, float wood, float stone);
