// UpgradesComponent: a stand that sells the player's personal upgrades (UpgradesSystem runs the
// purchases). It is dormant until a campfire's warm volume reaches it; then it opens for good,
// without moving the camera.
#pragma once

#include "buildings/WarmedStand.h"

class UpgradesComponent : public WarmedStand {};
