// HouseScreen: the floating label over the house's feeding zone: what the next level still
// needs, one line per resource with its icon; hidden while the house is locked or at the top.
#pragma once

#include "engine/Component.h"

class GameData;
class HouseComponent;
class RectTransform;
class RichTextLabel;

class HouseScreen : public Component {
 public:
  Ref<RectTransform> rect;
  Ref<RichTextLabel> cost;
  Ref<HouseComponent> house;
  Ref<GameData> game;

  HouseScreen& PreStart(HouseComponent& houseComponent, GameData& gameData);
  // Each frame after the updates.
  void Upd();

  void Fields(FieldVisitor& f) override;
};
