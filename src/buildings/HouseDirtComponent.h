// HouseDirtComponent: a dirt decal on a room's floor or wall; it shrinks away once the room's
// last trash heap is gone.
#pragma once

#include "engine/Component.h"

class HouseRoomComponent;

class HouseDirtComponent : public Component {
 public:
  bool fix = false;     // keeps its authored size and heading through the layout pass
  Ref<HouseRoomComponent> room;
  bool hidden = false;  // told to vanish already

  // Layout pass: joins `owner` and, unless fixed, scatters its size and heading.
  HouseDirtComponent& Spawn(HouseRoomComponent& owner);
  HouseDirtComponent& PreStart() { return *this; }
  // Shrinks to nothing over 0.5 to 2 s, then deactivates; once.
  void Hide();

  void Fields(FieldVisitor& f) override;
};
