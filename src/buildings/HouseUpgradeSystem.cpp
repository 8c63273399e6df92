// The house's payment loop, its level-up on landing, the label and the edge arrow.
#include "buildings/HouseUpgradeSystem.h"

#include "buildings/HouseComponent.h"
#include "buildings/HouseRoomComponent.h"
#include "buildings/HouseScreen.h"
#include "buildings/LevelUpFeedback.h"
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
#include "player/TriggerListenerComponent.h"
#include "ui/SideArrowScreen.h"
#include "world/CameraPointComponent.h"

namespace {
// Moves resources from the player's stock into the house one unit at a time and raises the house's
// level once the price is covered. OnUpdate runs the payment tick, and Pay books a unit when it is
// sent, then starts a flight whose landing calls CheckCampFire. LevelUp is reached in two ways:
// CheckCampFire goes by the `money`, `wood` and `stone` members, while SettlePaidLevel compares
// the house record with the price. Payable limits both to levels 1 to 3.
bool Payable(int32_t level) { return level >= 1 && level <= 3; }
constexpr float kBurstSpread = 4.0f;  // world units the level-up burst covers at the house
}  // namespace

void HouseUpgradeSystem::OnInit() {
  HouseComponent* house = game->house.get();
  if (!Expect(house != nullptr, *this, "the level has no house (GameData.house); nothing can be paid")) return;
  if (ExpectSet(*this, screenPrefab) && ExpectSet(*this, parent)) {
    HouseScreen& label = engine().Instantiate(*screenPrefab, parent.get());
    screen = &label.PreStart(*house, *game);
  }
  if (arrow) {
    Camera* camera = game->cam ? game->cam->camera.get() : nullptr;
    Transform* centre = game->Player ? &game->Player->transform() : nullptr;
    // The arrow gets the first room as its target, or null when the list is empty or its first
    // entry is unset.
    Transform* first = !house->rooms.empty() && house->rooms.front() ? &house->rooms.front()->transform() : nullptr;
    arrow->PreStart(camera, centre, first);
  }
  // The label and arrow are already set up by now, so a house without a feeding zone loses only
  // the payments.
  if (!ExpectSet(*house, house->toucher)) return;
  house->toucher->TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
  house->toucher->TriggerExitEvent.AddListener(*this, [this](Transform& target) { UnTouched(target); });
  // A house loaded at its top level has nothing left to pay, so its zone is switched off from the
  // start, just as LevelUp does on reaching that level.
  if (player->house && player->house->level >= HouseComponent::kTopLevel) house->toucher->gameObject().SetActive(false);
}

bool HouseUpgradeSystem::IsPlayer(const Transform& target) const {
  // Compares addresses, so only the player's own transform counts and other bodies entering the
  // zone are ignored.
  return game->Player && &game->Player->transform() == &target;
}

void HouseUpgradeSystem::Touched(Transform& target) {
  if (IsPlayer(target)) touched = true;
}

void HouseUpgradeSystem::UnTouched(Transform& target) {
  if (IsPlayer(target)) touched = false;
}

void HouseUpgradeSystem::OnUpdate() {
  // The timer also runs down while nobody is in the zone, so a player who steps in after a pause
  // pays without waiting.
  flyResTimer -= engine().time().deltaTime();
  HouseComponent* house = game->house.get();
  HouseData* record = house ? house->house.get() : nullptr;
  if (arrow) arrow->work = record && record->level > 0;
  // This runs ahead of the timer and zone tests, so a level that is already paid can rise while
  // the player is elsewhere.
  if (house && record) SettlePaidLevel(*house, *record);
  if (!house || !record || flyResTimer >= 0.0f || !touched || !Payable(record->level) || house->upgrading) return;
  // With 0.1 seconds between ticks and frames of 0.03, the timer goes 0.07, 0.04, 0.01, -0.02, and
  // the next payment falls on the fourth frame.
  flyResTimer = flyResTime;
  const CampFireLevel* price = house->NextPrice();
  if (!price) return;  // a short price table: reported by the content check
  // What is missing is worked out afresh from the record, which already includes units still in
  // flight, so they are not charged twice.
  money = static_cast<float>(price->money) - record->money;
  wood = static_cast<float>(price->wood) - record->wood;
  stone = static_cast<float>(price->stone) - record->stone;
  Pay(*house, ResourceType::money, money, record->money);
  Pay(*house, ResourceType::wood, wood, record->wood);
  Pay(*house, ResourceType::stone, stone, record->stone);
}

void HouseUpgradeSystem::Pay(HouseComponent& house, ResourceType type, float& missing, float& paid) {
  // Only a whole unit in stock pays one: the trader's fractions of money must not end in debt.
  if (missing <= 0.0f || player->Stock(type) < 1.0f) return;
  // The unit is booked at sending, not at landing: the record goes up and the stock goes down
  // together. `missing` refers to the member that CheckCampFire reads, and a remainder of 0.5
  // becomes -0.5, which counts as paid.
  paid += 1;
  player->reses[type] -= 1;
  missing -= 1;
  engine().System<Audio>().Play(SoundEffect::Payment);
  const Transform& zone = house.toucher ? house.toucher->transform() : house.transform();
  auto found = game->dictTypeDropped.find(type);
  if (found == game->dictTypeDropped.end() || !found->second) {
    Log::Error("HouseUpgradeSystem: GameConfig.droppedResources has no template of type {}; the unit lands at once",
               EnumName(type));
    // Without a template there is no flight to report a landing, so the check that would follow
    // one is made here.
    CheckCampFire();
    return;
  }
  DroppedResourceComponent& unit = engine().Instantiate(*found->second);
  inFlight_.Sent(house, unit);
  const glm::vec3 from = game->Player ? game->Player->transform().position() : zone.position();
  // The flight may outlast this system or the unit, so the callback holds Refs and not plain
  // references.
  Ref<HouseUpgradeSystem> self(*this);
  Ref<DroppedResourceComponent> landing(unit);
  unit.FlyToCampFire(from, zone.position(), [self, landing] {
    if (!self) return;
    // The unit leaves the count before the check, so UnitsInFlight no longer includes it if the
    // level rises.
    self->inFlight_.Landed(landing.get());
    self->CheckCampFire();
  });
}

int HouseUpgradeSystem::UnitsInFlight() const {
  const HouseComponent* house = game->house.get();
  return house ? inFlight_.Count(*house) : 0;
}

void HouseUpgradeSystem::SettlePaidLevel(HouseComponent& house, HouseData& record) {
  // While a unit is still on its way, the level is left for the landing to raise.
  if (!Payable(record.level) || house.upgrading || UnitsInFlight() > 0) return;
  const CampFireLevel* price = house.NextPrice();
  if (!price || !PricePaid(*price, record.money, record.wood, record.stone)) return;
  LevelUp(house, record);
  // LevelUp does not save by itself, so each of its callers requests the save.
  RequestSave();
}

void HouseUpgradeSystem::LevelUp(HouseComponent& house, HouseData& record) {
  // Payments stop here until the player enters the zone again, so staying inside does not start
  // paying for the next level.
  touched = false;
  // The paid amounts go back to zero and any surplus over the price is not carried to the next
  // level.
  record.money = 0;
  record.wood = 0;
  record.stone = 0;
  record.level += 1;
  // The level is raised before this call, so the house upgrades with the new value in its record.
  house.Upgrade(false, false);
  engine().System<Audio>().Play(SoundEffect::LevelUp);
  PlayLevelUpFeedback(game, upgradeEffect.get(), house.transform().position(), kBurstSpread);
  if (record.level >= HouseComponent::kTopLevel && house.toucher) house.toucher->gameObject().SetActive(false);
}

void HouseUpgradeSystem::CheckCampFire() {
  HouseComponent* house = game->house.get();
  HouseData* record = house ? house->house.get() : nullptr;
  if (record && money <= 0.0f && wood <= 0.0f && stone <= 0.0f && Payable(record->level) && !house->upgrading)
    LevelUp(*house, *record);
  // The save is requested on every landing, whether or not the level rose, since the stock and the
  // record changed when the unit was sent.
  RequestSave();
}

void HouseUpgradeSystem::OnLateUpdate() {
  // Updating the label after OnUpdate lets it show the payments made in the same frame.
  if (screen) screen->Upd();
}

void HouseUpgradeSystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f("arrow", arrow);
  f.Required("screenPrefab", screenPrefab, "the house shows no costs");
  f("flyResTime", flyResTime);
  f.Required("parent", parent, "the house shows no costs");
  f("upgradeEffect", upgradeEffect);
  f("screen", screen);
  f("flyResTimer", flyResTimer);
  f("money", money);
  f("wood", wood);
  f("stone", stone);
  f("touched", touched);
}
