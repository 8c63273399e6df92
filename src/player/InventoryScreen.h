// InventoryScreen: the bag's counters on the HUD: money, one framed counter per carried resource
// (shown only while some is held), the load against the capacity, and the full-bag cue.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

class GameConfig;
class PlayerConfig;
class PlayerData;
class RichTextLabel;

class InventoryScreen : public Component {
 public:
  Ref<RichTextLabel> inventoryCounter;        // "load/capacity"
  std::vector<Ref<GameObject>> resesFrames;   // by ResourceType
  std::vector<Ref<RichTextLabel>> resesTexts;  // by ResourceType
  Ref<Transform> frameText;                   // the full-bag cue

  // Each frame, from the inventory system; config is not read.
  void Upd(const GameConfig* config, const PlayerData& player, const PlayerConfig& playerConfig);

  void Fields(FieldVisitor& f) override;
};
