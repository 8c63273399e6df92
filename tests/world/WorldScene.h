// The world tests' scene: the framework's test scene (a Bootstrap with its installers) with a
// game state whose systems the test adds in order, a player record the test prepares before the
// start, and a content folder of its own for level templates.
#pragma once

#include <memory>
#include <string>

#include "data/PlayerData.h"
#include "engine/content/Content.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkScene.h"
#include "framework/Installer.h"
#include "player/GatheringTypes.h"
#include "player/PlayerTypes.h"
#include "support/TempFolder.h"
#include "world/WorldTypes.h"

namespace world_test {

// Hands the record the test prepared to the Bootstrap, as the player-data installer does with
// the loaded save.
class SavedPlayerInstaller : public Tarvel::Installer {
 public:
  std::unique_ptr<PlayerData> record = std::make_unique<PlayerData>();
  PlayerData* data = nullptr;
  int32_t Order() const override { return 2; }
  void Process() override {
    Tarvel::Bootstrap* bootstrap = Tarvel::Bootstrap::Instance();
    data = bootstrap->Keep(std::move(record));
    bootstrap->itemsToInject.push_back(data);
  }
};

inline bool RegisterWorldTestTypes() {
  RegisterEngineTypes();
  RegisterGatheringTypes();
  RegisterPlayerTypes();
  RegisterWorldTypes();
  return true;
}

class WorldScene {
 public:
  bool registered = RegisterWorldTestTypes();
  TempFolder folder;
  framework_test::FrameworkScene scene{framework_test::TestSettings(), /*withPlayerData=*/false};
  SavedPlayerInstaller& saved = scene.root.AddComponent<SavedPlayerInstaller>();
  Tarvel::GameStateComponent& state = scene.AddState(Tarvel::GameStateID::Game, "GameState");

  WorldScene() {
    scene.engine.System<Content>().SetRoot(folder.root());
    scene.Launch({Tarvel::GameStateID::Game});
  }

  Engine& engine() { return scene.engine; }
  Content& content() { return scene.engine.System<Content>(); }
  // Before the start: the record the game will load. After it: the record in play.
  PlayerData& player() { return saved.data ? *saved.data : *saved.record; }
  GameData& game() { return *scene.bootstrap.GameData(); }

  // A system of the game state, after those added before it.
  template <class T>
  T& AddSystem(const std::string& name) {
    return scene.engine.scene().CreateObject(name, &state.transform()).AddComponent<T>();
  }
  // A level template "levels/Level_<n>.json" whose root carries a LevelComponent.
  void WriteLevel(int n, const std::string& children = "") const {
    folder.Write("levels/Level_" + std::to_string(n) + ".json",
                 R"({"name": "Level_)" + std::to_string(n) +
                     R"(", "components": [{"type": "LevelComponent"}], "children": [)" + children + "]}");
  }

  // Wakes the scene and runs the start sequence (the first frame): every OnInit has run.
  void Start() {
    scene.Build();
    scene.Frame();
  }
  void Frame() { scene.Frame(); }
};

}  // namespace world_test
