// The start-up that the bed and furnishing systems share: the one purchase panel, hidden, the
// player's body relay, and the three grade buttons.
#pragma once

#include <functional>

#include "data/Enums.h"
#include "engine/Component.h"

class EnviromentUpgradeScreen;
class GameData;
class Scene;
class Transform;

// Finds the panel (inactive included) and hides it; subscribes `touched`/`untouched` to the
// player's body relay and `buy` to the grade buttons, all owned by `owner`. Null without a panel.
EnviromentUpgradeScreen* WireHousePanel(Component& owner, Scene& scene, GameData& game,
                                        std::function<void(Transform&)> touched,
                                        std::function<void(Transform&)> untouched,
                                        std::function<void(EnviromentLevelType)> buy);
