// HouseIceComponent: an ice block that fills a room until the house reaches the room's level,
// then melts away. The layout pass gives it its room and a scattered size and heading.
#pragma once

#include "engine/Component.h"

class HouseRoomComponent;

class HouseIceComponent : public Component {
 public:
  Ref<HouseRoomComponent> room;

  void Fields(FieldVisitor& f) override;
};
