// The benchmarks' start of real play: scene 0 and Level_1 from the shipped content, headless on a
// 540 x 960 screen with an in-memory store, through the two frames of the start sequence; and the
// same settlement built up.
#pragma once

#include <memory>

#include "app/GameTypes.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/prefs/PreferenceStore.h"
#include "data/CampFire.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "framework/Bootstrap.h"

namespace bench {

constexpr float kDt = 1.0f / 60.0f;

// The game's classes registered, and the settings of a reproducible run on the shipped scenes.
inline EngineSettings ShippedEngineSettings() {
  RegisterGameTypes();
  EngineSettings settings;
  settings.seed = 1;
  settings.sceneLoader = Content::SceneLoader();
  return settings;
}

// Scene 0 loaded again (from what the store holds) and started.
inline void RestartShippedScene(Engine& engine) {
  engine.LoadSceneNow(0);
  engine.Tick(kDt);  // the start sequence
  engine.Tick(kDt);  // the states' frame arrays
}

// A fresh game on the shipped content, started.
inline void StartShippedScene(Engine& engine) {
  engine.System<Screen>().SetSize(540, 960);
  engine.System<Content>().SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
  engine.System<PlayerPrefs>().UseStore(std::make_unique<MemoryPreferenceStore>());
  RestartShippedScene(engine);
}

// The started scene raised to the whole of Level_1 built: every campfire at level 4 and the house
// open at level 3, saved and loaded again, then five seconds played so the warm circles grow and
// the ice melts.
inline void BuildUpShippedScene(Engine& engine) {
  Tarvel::Bootstrap& bootstrap = *Tarvel::Bootstrap::Instance();
  PlayerData& player = *bootstrap.PlayerData();
  for (auto& fire : player.campFires) fire->level = 4;
  player.house->level = 3;
  bootstrap.SaveGame();
  RestartShippedScene(engine);
  for (int i = 0; i < 60 * 5; ++i) engine.Tick(kDt);
}

}  // namespace bench
