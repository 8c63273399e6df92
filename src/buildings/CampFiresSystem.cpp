// The payment loop, the level-up check on each landing, and the labels' refresh.
#include "buildings/CampFiresSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "buildings/CampFireScreen.h"
#include "buildings/CampfireComponent.h"
#include "data/CampFireLevel.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/audio/Audio.h"
#include "engine/graphics/ParticleEffect.h"
#include "player/DroppedResourceComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerReach.h"
#include "player/TriggerListenerComponent.h"

// Moves resources from the player's stock into the campfire whose zone the player stands in, and
// levels that fire up once its price is paid. Contact events choose the current fire, OnUpdate
// sends one unit per tick through Pay, and each landing returns through Landed to CheckCampFire. A
// unit is booked in the fire's record when it leaves, while inFlight_ tracks it until it lands.
// The labels created here are refreshed in OnLateUpdate, after the payments of the frame.
void CampFiresSystem::OnInit() {
  // Missing label parts only cost the labels; the contact handlers below are still attached.
  const bool labels = ExpectSet(*this, screenPrefab) && ExpectSet(*this, parent);
  for (const Ref<CampfireComponent>& fire : game->campFires) {
    if (!fire || !labels) continue;
    CampFireScreen& label = engine().Instantiate(*screenPrefab, parent.get());
    screens.emplace_back(label.PreStart(*fire, *game, *player));
  }
  // The toucher is dereferenced right below and relies on this check.
  if (!PlayerReach(*game, *this, "no campfire can be fed")) return;
  TriggerListenerComponent& toucher = *game->Player->toucher;
  toucher.TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
  toucher.TriggerExitEvent.AddListener(*this, [this](Transform& target) { UnTouched(target); });
}

// Contacts that are no feeding zone leave the current fire unchanged.
void CampFiresSystem::Touched(Transform& target) {
  if (CampfireComponent* fire = game->dictTransCampfire.Find(&target)) campfire = fire;
}

void CampFiresSystem::UnTouched(Transform& target) {
  if (game->dictTransCampfire.Find(&target)) campfire.reset();
}

int CampFiresSystem::UnitsInFlight(const CampfireComponent& target) const { return inFlight_.Count(target); }

// Catches fires that are fully paid but get no further landing to raise them, such as a record
// saved after its last unit was booked but before the level-up, or a price completed while the
// fire's guard was still on.
void CampFiresSystem::SettlePaidLevels() {
  for (const Ref<CampfireComponent>& ref : game->campFires) {
    CampfireComponent* fire = ref.get();
    // Units still in the air hold this pass back, since their amounts are already in the record.
    if (!fire || fire->upgrading || fire->data->level > 3 || UnitsInFlight(*fire) > 0) continue;
    const CampFireLevel* price = fire->NextPrice();
    const CampFire& paid = *fire->data;
    if (!price || !fire->PrerequisiteMet(*player) ||
        !PricePaid(*price, static_cast<float>(paid.money), static_cast<float>(paid.wood), static_cast<float>(paid.stone)))
      continue;
    // Dropped before the level-up, so feeding stops until a new contact with a zone selects a fire
    // again.
    if (campfire == fire) campfire.reset();
    fire->Upgrade(upgradeEffect.get());
  }
}

void CampFiresSystem::OnUpdate() {
  // The timer keeps falling below 0 while nothing is paid, so the first unit can leave as soon as
  // the player stands still in a zone.
  flyResTimer -= engine().time().deltaTime();
  SettlePaidLevels();
  // Read only after SettlePaidLevels, which may have cleared the current fire.
  CampfireComponent* fire = campfire.get();
  if (!fire || flyResTimer >= 0.0f || fire->data->level > 3 || glm::length(game->Joystick) != 0.0f) return;
  if (!fire->PrerequisiteMet(*player)) return;
  flyResTimer = flyResTime;
  const CampFireLevel* price = fire->NextPrice();
  if (!price) return;  // a short level table, reported at load
  const CampFire& paid = *fire->data;
  // Recomputed from the record on every tick, and the record already counts units in flight, so
  // the price is not sent twice. With 10 wood asked and 4 booked, 6 are missing here and 5 after
  // the next Pay.
  money = static_cast<float>(price->money - paid.money);
  wood = price->wood - paid.wood;
  stone = price->stone - paid.stone;
  // A unit leaves only when the stock holds a whole one: the trader pays fractions of money,
  // and half a coin must not buy a whole unit and leave the player in debt.
  if (money > 0 && player->Stock(ResourceType::money) >= 1) {
    Pay(*fire, ResourceType::money);
  } else if (wood > 0 && player->Stock(ResourceType::wood) >= 1) {
    Pay(*fire, ResourceType::wood);
  } else if (stone > 0 && player->Stock(ResourceType::stone) >= 1) {
    Pay(*fire, ResourceType::stone);
  }
}

// Books the unit in three places at once: the fire's record goes up, the missing amount and the
// player's stock go down. The flight that follows is only the visible part, so a save made during
// it already holds the payment.
void CampFiresSystem::Pay(CampfireComponent& target, ResourceType type) {
  CampFire& record = *target.data;
  switch (type) {
    case ResourceType::money:
      record.money += 1;
      money -= 1;
      break;
    case ResourceType::wood:
      record.wood += 1;
      wood -= 1;
      break;
    default:
      record.stone += 1;
      stone -= 1;
      break;
  }
  player->reses[type] -= 1;
  engine().System<Audio>().Play(SoundEffect::Payment);

  auto found = game->dictTypeDropped.find(type);
  if (found == game->dictTypeDropped.end() || !found->second) {
    Log::Error("CampFiresSystem: GameConfig.droppedResources has no template of type {}; the unit paid to '{}' "
               "lands at once",
               EnumName(type), target.gameObject().name);
    Landed(&target, nullptr);
    return;
  }
  DroppedResourceComponent& unit = engine().Instantiate(*found->second);
  // Counted as in flight before the flight starts, so the landing callback has an entry to remove.
  inFlight_.Sent(target, unit);
  const glm::vec3 from = game->Player ? game->Player->transform().position() : target.transform().position();
  // The flight may end after the system or the fire is gone, so the callback holds Refs and tests
  // them.
  Ref<CampFiresSystem> self(*this);
  Ref<CampfireComponent> to(target);
  unit.FlyToCampFire(from, target.transform().position(), [self, to, &unit] {
    if (self) self->Landed(to.get(), &unit);
  });
}

// The unit is struck off even when its fire no longer exists. A null unit comes from a payment
// without a template.
void CampFiresSystem::Landed(CampfireComponent* target, DroppedResourceComponent* unit) {
  inFlight_.Landed(unit);
  if (target) CheckCampFire(*target);
}

void CampFiresSystem::CheckCampFire(CampfireComponent& target) {
  // NOTE: overpaid records (a price lowered in the content after a save) count as complete.
  if (money > 0 || wood > 0 || stone > 0 || target.data->level > 3) return;
  campfire.reset();
  // Upgrade does nothing while the fire's guard is on; SettlePaidLevels tries again in later
  // frames.
  target.Upgrade(upgradeEffect.get());
}

void CampFiresSystem::OnLateUpdate() {
  // Runs from the back because entries are erased on the way: removing index 1 of 3 shifts only
  // index 2, which has been handled already. A label of a fire at the top level is hidden and
  // dropped for good.
  for (size_t i = screens.size(); i-- > 0;) {
    CampFireScreen* label = screens[i].get();
    CampfireComponent* fire = label ? label->campfire.get() : nullptr;
    if (fire && fire->data->level < CampfireComponent::kTopLevel) {
      label->Upd();
      continue;
    }
    if (label) label->gameObject().SetActive(false);
    screens.erase(screens.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CampFiresSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f.Required("screenPrefab", screenPrefab, "the campfires show no costs");
  f.Required("parent", parent, "the campfires show no costs");
  f("flyResTime", flyResTime);
  f("upgradeEffect", upgradeEffect);
  f("screens", screens);
  f("campfire", campfire);
  f("flyResTimer", flyResTimer);
  f("money", money);
  f("wood", wood);
  f("stone", stone);
}
