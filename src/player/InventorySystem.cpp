// Picking items up into the bag, one per contact; the full-bag cue; the counters.
#include "player/InventorySystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/SetupCheck.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "player/BagCapacity.h"
#include "player/DroppedResourceComponent.h"
#include "player/FloatingTextComponent.h"
#include "player/InventoryScreen.h"
#include "player/PlayerComponent.h"
#include "player/PlayerReach.h"
#include "player/SignalFlights.h"
#include "player/TriggerListenerComponent.h"

namespace {
// Moves items and money from the world to the HUD counters. A touched item enters PlayerData at
// once; signals then tell the screen to hold the unit back and, when the item reaches the player,
// start an icon flight that ends in Land. Sales take the same last leg as several coins. Whatever
// was held back must be landed on every path, including those where no icon can be shown, or the
// counter would lag behind the bag for good.
constexpr float kCounterArc = 120.0f;   // pixels the icon's path bows upward at its middle
constexpr float kCoinInterval = 0.06f;  // seconds between two coins of one sale
constexpr float kAbsorbTime = 0.1f;     // a landed icon shrinks into its counter's
}  // namespace

void InventorySystem::OnInit() {
  screen = engine().scene().FindObjectOfType<InventoryScreen>(true);
  if (!screen) Log::Error("InventorySystem on '{}': the scene has no InventoryScreen; the bag has no counters", gameObject().name);
  if (TriggerListenerComponent* reach = PlayerReach(*game, *this, "nothing can be picked up")) {
    reach->TriggerEnterEvent.AddListener(*this, [this](Transform& target) { Touched(target); });
  }
  ExpectSet(*this, floatinTextPrefab) && ExpectSet(*this, parent);
  // The cue starts at scale 0 because OnUpdate only acts when the shown state changes, so it would
  // not hide a cue that was visible from the start.
  if (screen && screen->frameText) screen->frameText->SetLocalScale(glm::vec3(0.0f));
  Signals::Get<SignalItemToBag>().AddListener(*this, [this](ResourceType type) {
    if (screen) screen->Arriving(type, 1.0f);
  });
  Signals::Get<SignalItemAtPlayer>().AddListener(*this, [this](ResourceType type, glm::vec3 where, bool arrived) {
    // An item that did not arrive still lands its unit, without a flight, since the bag already
    // counts it.
    if (arrived) FlyToCounter(type, where, 1.0f);
    else if (screen) screen->Land(type, 1.0f);
  });
  Signals::Get<SignalCoinsToCounter>().AddListener(*this,
                                                   [this](float amount, glm::vec3 from) { ThrowCoins(amount, from); });
}

void InventorySystem::FlyToCounter(ResourceType type, glm::vec3 from, float amount) {
  const Camera* camera = Camera::main();
  if (!camera) {
    if (screen) screen->Land(type, amount);
    return;
  }
  FlyIcon(type, camera->WorldToScreenPoint(from), amount, 0.0f);
}

void InventorySystem::ThrowCoins(float amount, glm::vec3 from) {
  if (!screen || amount <= 0.0f) return;
  // One coin per started unit, up to kMostCoins: 2.5 gives 3 coins of about 0.83, and 20 gives 8
  // coins of 2.5.
  const int coins = std::clamp(static_cast<int>(std::ceil(amount)), 1, kMostCoins);
  const float share = amount / static_cast<float>(coins);
  // The whole amount is held back before the loop, because FlyIcon may land a share immediately.
  // Landing first would clamp at zero and leave the later Arriving stuck.
  screen->Arriving(ResourceType::money, amount);
  for (int i = 0; i < coins; ++i) {
    // A fan around the start, the same every time (the game's random sequence stays untouched).
    const float angle = static_cast<float>(i) * 2.4f;
    // Start points lie on a circle of 40 pixels, 2.4 radians (about 137.5 degrees) apart, so
    // successive coins do not overlap.
    const glm::vec3 spread(std::cos(angle) * 40.0f, std::sin(angle) * 40.0f, 0.0f);
    // With 8 coins the last one leaves after 0.42 s and lands at 0.87 s.
    FlyIcon(ResourceType::money, from + spread, share, static_cast<float>(i) * kCoinInterval);
  }
}

void InventorySystem::FlyIcon(ResourceType type, glm::vec3 from, float amount, float delay) {
  if (!screen) return;
  Ref<InventoryScreen> counters = screen;
  const std::optional<glm::vec3> to = screen->FlightTarget(type);
  // With no target, template or parent the flight is skipped, but the amount still lands.
  if (!to || !flyIconPrefab || !flyParent) {
    screen->Land(type, amount);
    return;
  }
  Image& icon = engine().Instantiate(*flyIconPrefab, flyParent.get());
  // The sprite index comes from the dropped item of this type; a type without one falls back to
  // its enum number.
  auto found = game->dictTypeDropped.find(type);
  icon.spriteIndex = found != game->dictTypeDropped.end() && found->second ? found->second->resTextIndex
                                                                           : static_cast<int>(type);
  Ref<Image> flying(icon);
  const glm::vec3 start(from.x, from.y, 0.0f);
  const glm::vec3 end(to->x, to->y, 0.0f);
  icon.transform().SetPosition(start);
  // Owned by the system, not the icon: the counter must take the unit in even if the icon is gone.
  DOVirtualFloat(*this, 0.0f, 1.0f, kCounterFlightTime, [flying, start, end](float t) {
    if (!flying) return;
    // The parabola is 0 at both ends and 1 at t = 0.5, where the icon is lifted by the full 120
    // pixels.
    const float bow = 4.0f * t * (1.0f - t) * kCounterArc;
    flying->transform().SetPosition(start + (end - start) * t + glm::vec3(0.0f, bow, 0.0f));
    flying->transform().SetLocalScale(glm::vec3(1.0f - 0.4f * t));
  })
      .SetEase(EaseType::InQuad)
      .SetDelay(delay)
      .OnComplete([this, counters, flying, type, amount] {
        // Landing comes before the icon check, so a destroyed icon does not lose its amount.
        if (counters) counters->Land(type, amount);
        if (!flying) return;
        // Swallowed by the counter's icon.
        DOScale(flying->transform(), 0.0f, kAbsorbTime);
        // The delay equals the shrink time, so the object outlives the tween that scales it.
        engine().Destroy(flying->gameObject(), kAbsorbTime);
      });
}

void InventorySystem::Touched(Transform& target) {
  DroppedResourceComponent* found = game->dictTransDropped.Find(&target);
  // Other things can enter the player's reach too; whatever is not in the dropped-item table is
  // ignored.
  if (!found || !game->Player) return;
  DroppedResourceComponent& item = *found;
  if (!BagHasRoom(*playerConfig, *player)) {
    // Set rather than added to, so repeated refusals restart the 2 s instead of piling up.
    bagFullTimer = 2.0f;
    if (screen) screen->ShakeFull();
    return;
  }
  // Counted from the moment the flight starts, so a second item touched in the same step
  // already sees the fuller bag.
  item.FlyToPlayer(game->Player->transform(), *game, true);
  player->reses[item.type] += 1;
  engine().System<Audio>().Play(SoundEffect::PickUp);
  RequestSave();
  // The item is already in the bag and the save requested; only the floating text is skipped.
  if (!floatinTextPrefab || !parent) return;
  FloatingTextComponent& text = engine().Instantiate(*floatinTextPrefab, parent.get());
  text.PreStart("+1 <sprite=" + std::to_string(item.resTextIndex) + ">");
}

void InventorySystem::OnUpdate() {
  if (screen) screen->Upd(config, *player, *playerConfig);
  bagFullTimer -= engine().time().deltaTime();
  // Acts on the change of state only, so the scale tween is not restarted each frame while the
  // timer runs.
  if (bagFullTimer > 0 && !bagFullShow) ShowBagFull(true);
  else if (bagFullTimer <= 0 && bagFullShow) ShowBagFull(false);
}

void InventorySystem::ShowBagFull(bool show) {
  // Recorded even when there is no cue to scale; otherwise OnUpdate would call this again every
  // frame.
  bagFullShow = show;
  if (!screen || !screen->frameText) return;
  Transform& cue = *screen->frameText;
  // The running tween is dropped without asking for completion, so a cue turned round halfway
  // scales on from its present size.
  DOKill(cue);
  DOScale(cue, show ? 1.0f : 0.0f, 0.5f);
}

void InventorySystem::Fields(FieldVisitor& f) {
  GameSystem::Fields(f);
  f.Required("floatinTextPrefab", floatinTextPrefab, "pick-ups show no \"+1\" text");
  f.Required("parent", parent, "pick-ups show no \"+1\" text");
  f("screen", screen);
  f("flyIconPrefab", flyIconPrefab);
  f("flyParent", flyParent);
  f("bagFullTimer", bagFullTimer);
  f("bagFullShow", bagFullShow);
}
