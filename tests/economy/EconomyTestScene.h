// A small scene for the trader and upgrade tests: the player test scene's records and driver,
// the trader prices, a character on a ground box with its freezing, harvester and outfit, and
// builders for the screens' buttons and labels.
#pragma once

#include <string>
#include <vector>

#include "buildings/CleanerComponent.h"
#include "data/TraderConfig.h"
#include "economy/EconomyRegistration.h"
#include "engine/graphics/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "player/CharFreezingComponent.h"
#include "player/HarvesterComponent.h"
#include "player/PlayerClothComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerTestScene.h"
#include "player/TriggerListenerComponent.h"

namespace economy_test {

using player_test::kDt;

struct EconomyTestScene : player_test::PlayerTestScene {
  TraderConfig traderConfig;  // the shipped defaults: 0.5, 0.75, 1, 1
  PlayerComponent* character = nullptr;
  PlayerClothComponent* cloth = nullptr;

  EconomyTestScene() {
    RegisterEconomyTypes();
    playerConfig.harvestRate = {{1.0f, 0}, {0.8f, 10}, {0.6f, 40}, {0.45f, 90}};
    playerConfig.freezeTime = {{20, 0}, {35, 5}, {50, 35}, {80, 80}};
    playerConfig.capacity = {{10, 0}, {15, 10}, {25, 45}, {40, 100}};
    engine.System<Screen>().SetSize(1080, 1920);

    GameObject& ground = engine.scene().CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {200, 1, 200};

    GameObject& body = engine.scene().CreateObject("Player");
    body.transform().SetPosition({0, 1.08f, 0});
    character = &body.AddComponent<PlayerComponent>();
    character->Char = &body.AddComponent<CharacterController>();
    character->Anim = &body.AddComponent<Animator>();
    character->freezing = &body.AddComponent<CharFreezingComponent>();
    character->harvester = &body.AddComponent<HarvesterComponent>();
    character->cleaner = &body.AddComponent<CleanerComponent>();
    cloth = &body.AddComponent<PlayerClothComponent>();
    for (int level = 0; level < 4; ++level) {
      for (auto* list : {&cloth->clothes, &cloth->axes, &cloth->bags, &cloth->boots}) {
        GameObject& piece = engine.scene().CreateObject("Piece" + std::to_string(level), &body.transform());
        list->push_back(&piece);
      }
    }
    character->cloth = cloth;
    game.Player = character;
  }

  // A system injected with the records and the trader prices.
  template <class T>
  T& AddEconomySystem(const std::string& name) {
    T& system = AddSystem<T>(name);
    Tarvel::InjectionsInstaller::Inject({&system}, {&traderConfig});
    return system;
  }

  // A button with an image face below `parent`, and a rich-text caption when asked.
  Button& AddButton(const std::string& name, Transform& parent, RichTextLabel** caption = nullptr) {
    GameObject& g = engine.scene().CreateObject(name, &parent);
    g.AddComponent<RectTransform>().SetSizeDelta({300, 120});
    g.AddComponent<Image>();
    Button& button = g.AddComponent<Button>();
    if (caption) *caption = &engine.scene().CreateObject("Caption", &g.transform()).AddComponent<RichTextLabel>();
    return button;
  }

  // A stand on its own object: a trigger sphere, its relay and the stand component (T is
  // TraderComponent or UpgradesComponent).
  template <class T>
  T& AddStand(const std::string& name, glm::vec3 at) {
    GameObject& g = engine.scene().CreateObject(name);
    g.transform().SetPosition(at);
    SphereCollider& sphere = g.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 1.0f;
    T& stand = g.AddComponent<T>();
    stand.toucher = &g.AddComponent<TriggerListenerComponent>();
    return stand;
  }
};

}  // namespace economy_test
