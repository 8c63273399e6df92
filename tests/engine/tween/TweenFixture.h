// Shared by the tween tests: an engine with one object, frames of an exact binary length
// (1/8 s, so sums of frames carry no rounding), and a component that runs a hook in Update.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"
#include "support/Printers.h"

inline constexpr float kFrame = 0.125f;

// Runs `hook` in its Update while set; the hook is cleared after one call unless `repeat`.
struct HookComponent : Component {
  std::function<void()> hook;
  bool repeat = false;
  void Update() override {
    if (!hook) return;
    auto fn = hook;
    if (!repeat) hook = nullptr;
    fn();
  }
};

class TweenScene : public ::testing::Test {
 protected:
  TestEngine engine;
  GameObject& object = engine.scene().CreateObject("Tweened");
  Transform& transform = object.transform();
  TweenManager& tweens = engine.System<TweenManager>();

  void Frames(int count, float dt = kFrame) { engine.Frames(count, dt); }
  // Runs fn inside the Update of a new component on a new object, on the next frame.
  HookComponent& InUpdate(std::function<void()> fn, const char* name = "Caller") {
    auto& caller = engine.scene().CreateObject(name).AddComponent<HookComponent>();
    caller.hook = std::move(fn);
    return caller;
  }
};
