// TraderComponent: a stall where the player sells resources for money (TraderSystem runs the
// sales). It is dormant until a campfire's warm volume reaches it; then it opens for good.
#pragma once

#include "buildings/WarmedStand.h"

class TraderComponent : public WarmedStand {
 protected:
  void Opened() override;
};
