// TrashComponent: a heap of trash in a room, with hit points kept in the room's record. The
// player's cleaner strikes it down one point at a time; at 0 it bursts, drops wood and goes.
#pragma once

#include <cstdint>

#include "engine/Component.h"

class HouseRoomComponent;
class ParticleEffect;

class TrashComponent : public Component {
 public:
  float health = 0;   // as last read from RoomData.trash (ClearCheck refreshes it)
  int32_t number = 0; // index within its room, set by the layout pass
  Ref<HouseRoomComponent> room;
  Ref<ParticleEffect> effect;         // a hit that leaves the heap standing
  Ref<ParticleEffect> destroyEffect;  // the heap's end

  void Fields(FieldVisitor& f) override;
};
