// The counters: amounts without decimals, the capacity as configured ("12/20", "12/12.5"); their
// bounce when something lands and the full bag's red shake.
#include "player/InventoryScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "engine/Reflection.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "player/BagCapacity.h"

namespace {

// Keeps the HUD numbers a step behind the bag while icons fly. Arriving adds to a held-back amount
// per type, Upd subtracts it from the stock, and Land takes it off again and bounces the counters.
// An Arriving amount therefore needs a matching Land, or its counter stays low. Bounce and shake
// share the load counter's transform, so each completes the other's tween before starting its own.
constexpr float kBounceTime = 0.3f;
constexpr glm::vec3 kBounce{0.3f, 0.3f, 0.0f};
constexpr float kShakeTime = 0.4f;
constexpr glm::vec3 kShake{18.0f, 0.0f, 0.0f};  // canvas units
constexpr glm::vec4 kFullRed{1.0f, 0.35f, 0.3f, 1.0f};
constexpr float kRedFade = 0.6f;

// An amount without decimals, halves rounded away from zero.
std::string WholeAmount(float amount) { return fmt::format("{:.0f}", std::round(amount) + 0.0f); }

// A list that is too short and an unfilled entry both give null, which callers take as "skip this
// counter".
template <class T>
T* At(const std::vector<Ref<T>>& list, size_t index) {
  return index < list.size() ? list[index].get() : nullptr;
}

// A new bounce replaces one still running, which first settles where it started.
void Bounce(Transform& counter) {
  DOKill(counter, true);
  DOPunchScale(counter, kBounce, kBounceTime, 6, 0.5f);
}

std::optional<glm::vec3> Centre(const RectTransform* rect) {
  if (!rect) return std::nullopt;
  const auto corners = rect->GetWorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void InventoryScreen::Upd(const GameConfig* /*config*/, const PlayerData& player, const PlayerConfig& playerConfig) {
  if (RichTextLabel* money = At(resesTexts, 0))
    money->text = WholeAmount(player.Stock(ResourceType::money) - arriving(ResourceType::money));
  float landedLoad = player.ResesCount();
  for (ResourceType type : {ResourceType::wood, ResourceType::stone, ResourceType::wheat, ResourceType::bread}) {
    const size_t i = static_cast<size_t>(type);
    const float amount = player.Stock(type) - arriving(type);
    // Flying units leave the load as well: with 5 wood held, 2 of it in flight, and a load of 9,
    // the counters read 3 and 7.
    landedLoad -= arriving(type);
    // The first unit of a type keeps its frame hidden until it lands, because the amount is still
    // 0 in flight.
    if (GameObject* frame = At(resesFrames, i)) frame->SetActive(amount > 0);
    if (RichTextLabel* text = At(resesTexts, i)) text->text = WholeAmount(amount);
  }
  if (inventoryCounter) {
    std::optional<float> capacity = BagCapacity(playerConfig, player);
    inventoryCounter->text = WholeAmount(landedLoad) + "/" + (capacity ? fmt::format("{}", *capacity) : "?");
  }
}

float InventoryScreen::arriving(ResourceType type) const {
  const size_t i = static_cast<size_t>(type);
  return i < kTypes ? arriving_[i] : 0.0f;
}

void InventoryScreen::Arriving(ResourceType type, float amount) {
  const size_t i = static_cast<size_t>(type);
  if (i < kTypes) arriving_[i] += amount;
}

void InventoryScreen::Land(ResourceType type, float amount) {
  const size_t i = static_cast<size_t>(type);
  if (i >= kTypes) return;
  // Clamped so that rounding in split amounts, or a landing without an Arriving, cannot push the
  // counter above the real stock.
  arriving_[i] = std::max(0.0f, arriving_[i] - amount);
  if (RichTextLabel* text = At(resesTexts, i)) Bounce(text->transform());
  if (type != ResourceType::money && inventoryCounter) Bounce(inventoryCounter->transform());
}

void InventoryScreen::ShakeFull() {
  if (!inventoryCounter) return;
  RichTextLabel& counter = *inventoryCounter;
  // Stored once, before the first red, so a later shake cannot take a tinted colour for the
  // counter's own.
  if (!counterColor_) counterColor_ = counter.color;
  DOKill(counter, true);
  counter.color = kFullRed;
  // The fade waits out the 0.4 s shake and then takes 0.6 s, so the colour is back after 1 s.
  DOColor(counter, *counterColor_, kRedFade).SetDelay(kShakeTime);
  DOKill(counter.transform(), true);
  DOPunchPosition(counter.transform(), kShake, kShakeTime, 8, 1.0f);
}

std::optional<glm::vec3> InventoryScreen::FlightTarget(ResourceType type) const {
  return Centre(type == ResourceType::money ? moneyIcon.get() : bagIcon.get());
}

void InventoryScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("inventoryCounter", inventoryCounter);
  f("resesFrames", resesFrames);
  f("resesTexts", resesTexts);
  f("frameText", frameText);
  f("bagIcon", bagIcon);
  f("moneyIcon", moneyIcon);
}
