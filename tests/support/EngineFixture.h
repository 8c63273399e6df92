// TestEngine: the engine as the tests drive it, headless and stepped by hand in frames of a
// fixed length; scene fixtures hold one, declared after the records its objects point at so that
// those outlive it. OneStepPerFrame makes frame counts equal physics steps.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/content/Content.h"

namespace test_support {

// The frame length of a headless run.
inline constexpr float kFrameTime = 1.0f / 60.0f;

// Exactly one FixedUpdate (and physics step) per frame, whatever the frame's length.
inline EngineSettings OneStepPerFrame(EngineSettings settings = {}) {
  settings.oneFixedStepPerFrame = true;
  return settings;
}

}  // namespace test_support

class TestEngine : public Engine {
 public:
  explicit TestEngine(EngineSettings settings = {}) : Engine(std::move(settings)) {}
  // Scenes and templates load from `contentRoot` (a TempFolder's, or the shipped content).
  explicit TestEngine(const std::filesystem::path& contentRoot, EngineSettings settings = {})
      : Engine(WithSceneLoader(std::move(settings))) {
    System<Content>().SetRoot(contentRoot);
  }

  // `count` frames of `dt` seconds each.
  void Frames(int count = 1, float dt = test_support::kFrameTime) {
    for (int i = 0; i < count; ++i) Tick(dt);
  }
  // Frames of `dt` until `seconds` more of game time have passed.
  void Seconds(double seconds, float dt = test_support::kFrameTime) {
    const double end = time().time() + seconds - 1e-9;
    while (time().time() < end) Tick(dt);
  }
  // Frames of `dt` until `done` holds, for at most `limit` seconds of game time; false if it
  // never did.
  template <class Done>
  bool Until(Done done, double limit = 20.0, float dt = test_support::kFrameTime) {
    const double end = time().time() + limit;
    while (!done()) {
      if (time().time() > end) return false;
      Tick(dt);
    }
    return true;
  }

  // A new object at world `position`, below `parent` when given.
  GameObject& Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f), Transform* parent = nullptr) {
    GameObject& object = scene().CreateObject(name, parent);
    object.transform().SetPosition(position);
    return object;
  }

 private:
  static EngineSettings WithSceneLoader(EngineSettings settings) {
    settings.sceneLoader = Content::SceneLoader();
    return settings;
  }
};
