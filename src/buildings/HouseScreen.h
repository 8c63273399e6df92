// HouseScreen: the floating label over the house's feeding zone: what the next level still
// needs, one line per resource with its icon, and a bar of what is paid out of the price;
// hidden while the house is locked or at the top.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class GameData;
class HouseComponent;
class Image;
class RectTransform;
class RichTextLabel;

class HouseScreen : public Component {
 public:
  Ref<RectTransform> rect;
  Ref<RichTextLabel> cost;
  Ref<GameObject> bar;  // the progress bar
  Ref<Image> barFill;   // its fill: paid out of needed
  Ref<HouseComponent> house;
  Ref<GameData> game;

  HouseScreen& PreStart(HouseComponent& houseComponent, GameData& gameData);
  // Each frame after the updates.
  void Upd();

  void Fields(FieldVisitor& f) override;
};
