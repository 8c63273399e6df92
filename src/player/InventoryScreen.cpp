// The counters: amounts without decimals, the capacity as configured ("12/20", "12/12.5").
#include "player/InventoryScreen.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "data/Enums.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "engine/Reflection.h"
#include "engine/ui/RichTextLabel.h"
#include "player/BagCapacity.h"

namespace {

// An amount without decimals, halves rounded away from zero.
std::string WholeAmount(float amount) { return fmt::format("{:.0f}", std::round(amount) + 0.0f); }

template <class T>
T* At(const std::vector<Ref<T>>& list, size_t index) {
  return index < list.size() ? list[index].get() : nullptr;
}

}  // namespace

void InventoryScreen::Upd(const GameConfig* /*config*/, const PlayerData& player, const PlayerConfig& playerConfig) {
  if (RichTextLabel* money = At(resesTexts, 0)) money->text = WholeAmount(player.Stock(ResourceType::money));
  for (ResourceType type : {ResourceType::wood, ResourceType::stone, ResourceType::wheat, ResourceType::bread}) {
    const size_t i = static_cast<size_t>(type);
    const float amount = player.Stock(type);
    if (GameObject* frame = At(resesFrames, i)) frame->SetActive(amount > 0);
    if (RichTextLabel* text = At(resesTexts, i)) text->text = WholeAmount(amount);
  }
  if (inventoryCounter) {
    std::optional<float> capacity = BagCapacity(playerConfig, player);
    inventoryCounter->text = WholeAmount(player.ResesCount()) + "/" + (capacity ? fmt::format("{}", *capacity) : "?");
  }
}

void InventoryScreen::Fields(FieldVisitor& f) {
  Component::Fields(f);
  f("inventoryCounter", inventoryCounter);
  f("resesFrames", resesFrames);
  f("resesTexts", resesTexts);
  f("frameText", frameText);
}
