// Wiring the purchase panel and the player's body relay for a house purchase system.
#include "buildings/HousePanelWiring.h"

#include "buildings/EnviromentUpgradeScreen.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SetupCheck.h"
#include "engine/ui/Button.h"
#include "player/PlayerComponent.h"
#include "player/TriggerListenerComponent.h"

// Looks up the single purchase panel, hides it, and connects the three callbacks to the triggers
// and buttons that fire them. A missing panel ends the setup with null before anything is
// subscribed, while a missing player or button only leaves out its own subscriptions and the panel
// is still returned.
EnviromentUpgradeScreen* WireHousePanel(Component& owner, Scene& scene, GameData& game,
                                        std::function<void(Transform&)> touched,
                                        std::function<void(Transform&)> untouched,
                                        std::function<void(EnviromentLevelType)> buy) {
  EnviromentUpgradeScreen* panel = scene.FindObjectOfType<EnviromentUpgradeScreen>(true);
  if (!panel) {
    Log::Error("{} on '{}': the scene has no EnviromentUpgradeScreen; nothing in the house can be bought. Add it "
               "to the canvas",
               owner.gameObject().name, owner.gameObject().name);
    return nullptr;
  }
  panel->Hide();
  if (game.Player && game.Player->trigger) {
    game.Player->trigger->TriggerEnterEvent.AddListener(owner, std::move(touched));
    game.Player->trigger->TriggerExitEvent.AddListener(owner, std::move(untouched));
  } else {
    Log::Error("{}: the player or its body relay (trigger) is missing; nothing in the house can be touched",
               owner.gameObject().name);
  }
  // The pairs hold the address of each button field, so `button` refers to the panel's own Ref and
  // not to a copy.
  for (auto [button, type] : {std::pair{&panel->buttonSoft, EnviromentLevelType::Soft},
                              std::pair{&panel->buttonReward, EnviromentLevelType::Reward},
                              std::pair{&panel->buttonHard, EnviromentLevelType::Hard}}) {
    const EnviromentLevelType grade = type;  // NOTE: the web build's clang 14 cannot capture a structured binding
    // `buy` is captured by value because the parameter is gone once this function returns, while
    // the listeners run on later clicks.
    if (ExpectSet(*panel, *button)) (*button)->onClick.AddListener(owner, [buy, grade] { buy(grade); });
  }
  return panel;
}
