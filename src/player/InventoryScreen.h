// InventoryScreen: the bag's counters on the HUD: money, one framed counter per carried resource
// (shown only while some is held), the load against the capacity, and the full-bag cue.
// A counter shows what has arrived: units the bag already holds but whose icon is still flying
// to the HUD (Arriving) are left out until they land (Land), when the counter bounces.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class GameConfig;
class PlayerConfig;
class PlayerData;
class RectTransform;
class RichTextLabel;

class InventoryScreen : public Component {
 public:
  static constexpr size_t kTypes = 5;  // ResourceType money .. bread

  Ref<RichTextLabel> inventoryCounter;        // "load/capacity"
  std::vector<Ref<GameObject>> resesFrames;   // by ResourceType
  std::vector<Ref<RichTextLabel>> resesTexts;  // by ResourceType
  Ref<Transform> frameText;                   // the full-bag cue
  Ref<RectTransform> bagIcon;                 // where items taken fly to on the HUD
  Ref<RectTransform> moneyIcon;               // where coins fly to

  // Each frame, from the inventory system; config is not read.
  void Upd(const GameConfig* config, const PlayerData& player, const PlayerConfig& playerConfig);

  // `amount` of `type` is in the bag but still on its way to the counters.
  void Arriving(ResourceType type, float amount);
  // Of that, `amount` landed: the counters take it in and bounce.
  void Land(ResourceType type, float amount);
  float arriving(ResourceType type) const;
  // The full bag refused an item: its counter shakes, red for a moment.
  void ShakeFull();
  // The HUD point (pixels) that an icon of `type` flies to: the money icon or the bag's icon.
  std::optional<glm::vec3> FlightTarget(ResourceType type) const;

  void Fields(FieldVisitor& f) override;

 private:
  std::array<float, kTypes> arriving_{};
  std::optional<glm::vec4> counterColor_;  // the load counter's own colour, kept while it is red
};
