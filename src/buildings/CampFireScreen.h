// CampFireScreen: the floating label above a campfire: what its next level still needs, one
// line per resource with its icon, or the locked marker while its prerequisite is unmet.
#pragma once

#include "engine/Component.h"

class CampfireComponent;
class GameData;
class PlayerData;
class RectTransform;
class RichTextLabel;

class CampFireScreen : public Component {
 public:
  Ref<RectTransform> rect;
  Ref<RichTextLabel> cost;
  Ref<CampfireComponent> campfire;
  Ref<GameData> game;
  PlayerData* player = nullptr;

  CampFireScreen& PreStart(CampfireComponent& campfireComponent, GameData& gameData, PlayerData& playerData);
  // Each frame after the updates: position over the fire and text.
  void Upd();

  void Fields(FieldVisitor& f) override;
};
