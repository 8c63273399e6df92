// CampFireScreen: the floating label above a campfire: what its next level still needs, one
// line per resource with its icon, or the locked marker while its prerequisite is unmet; under
// the lines a bar fills with what has been paid out of the whole price. It stands clear above
// the fire: its bottom edge is kLift world units over the campfire.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class CampfireComponent;
class Image;
class GameData;
class PlayerData;
class RectTransform;
class RichTextLabel;

class CampFireScreen : public Component {
 public:
  Ref<RectTransform> rect;
  Ref<RichTextLabel> cost;
  Ref<GameObject> bar;    // the progress bar, shown while a price is being paid
  Ref<Image> barFill;     // its fill: paid out of needed
  Ref<CampfireComponent> campfire;
  Ref<GameData> game;
  PlayerData* player = nullptr;

  CampFireScreen& PreStart(CampfireComponent& campfireComponent, GameData& gameData, PlayerData& playerData);
  // Each frame after the updates: position over the fire and text.
  void Upd();
  // What has been paid of the next level's price, 0..1 (money, wood and stone together).
  float Progress() const;

  static constexpr float kLift = 2.4f;

  void Fields(FieldVisitor& f) override;
};
