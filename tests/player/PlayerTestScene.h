// A tiny game scene for the player tests: the shared records, an engine stepping one physics
// step per frame, a canvas on a 1080 x 1920 screen, and a driver that runs the systems' OnUpdate
// after ordinary components, as the Bootstrap does.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PlayerConfig.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameSystem.h"
#include "framework/InjectionsInstaller.h"
#include "player/PlayerTypes.h"
#include "support/EngineFixture.h"

namespace player_test {

constexpr float kDt = test_support::kFrameTime;

// Runs the OnUpdate of its systems in order, at the Bootstrap's place in the frame.
class SystemDriver : public Component {
 public:
  static constexpr int kExecutionOrder = 500;
  std::vector<Tarvel::GameSystem*> systems;
  void Update() override {
    for (Tarvel::GameSystem* system : systems) system->OnUpdate();
  }
};

class PlayerTestScene {
 public:
  // Declared before the engine: the systems point at them.
  GameData game;
  PlayerData player;
  PlayerConfig playerConfig;
  TestEngine engine{test_support::OneStepPerFrame()};

  PlayerTestScene() {
    RegisterPlayerTypes();
    playerConfig.moveSpeed = {{4.0f, 0.0f}, {5.0f, 10.0f}, {6.0f, 20.0f}, {7.0f, 30.0f}};
    driver_ = &engine.scene().CreateObject("Bootstrap").AddComponent<SystemDriver>();
  }

  // A system on its own object, injected with the shared records and driven each frame.
  template <class T>
  T& AddSystem(const std::string& name) {
    T& system = engine.scene().CreateObject(name).AddComponent<T>();
    Tarvel::InjectionsInstaller::Inject({&system}, {&game, &player, &playerConfig});
    driver_->systems.push_back(&system);
    return system;
  }

  // A root canvas (created on first use) covering the screen.
  GameObject& CanvasObject() {
    if (!canvas_) {
      canvas_ = &engine.scene().CreateObject("Canvas");
      canvas_->AddComponent<Canvas>();
    }
    return *canvas_;
  }
  // An image below the canvas, `centre` canvas units from the canvas centre.
  Image& AddImage(const std::string& name, glm::vec2 centre, glm::vec2 size) {
    GameObject& g = engine.scene().CreateObject(name, &CanvasObject().transform());
    RectTransform& rt = g.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    return g.AddComponent<Image>();
  }

  Input& input() { return engine.System<Input>(); }
  void Frames(int count = 1) { engine.Frames(count); }

 private:
  SystemDriver* driver_ = nullptr;
  GameObject* canvas_ = nullptr;
};

}  // namespace player_test
