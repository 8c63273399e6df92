// The cost of one frame of real play: scene 0 and Level_1 from the shipped content, headless on a
// 540 x 960 screen, the character walking in wide circles through the snow under a held drag of
// the on-screen joystick. Each iteration is one Engine::Tick. BM_Level1FrameBuilt plays the same
// on a settlement built up: every campfire at its top level and the house open at level 3.
#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/vec2.hpp>

#include "ShippedScene.h"
#include "data/CampFire.h"
#include "data/HouseData.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/Bootstrap.h"

namespace {

using bench::kDt;

// Scene 0 on Level_1 from the shipped content, started; with `built`, every campfire at its top
// level and the house open.
void StartLevel1(Engine& engine, bool built) {
  bench::StartShippedScene(engine);
  if (built) bench::BuildUpShippedScene(engine);
}

void WalkInCircles(benchmark::State& state, bool built) {
  Engine engine(bench::ShippedEngineSettings());
  StartLevel1(engine, built);

  // The finger goes down low on the screen and then circles round the touch point, so the
  // character keeps walking and turning near the start instead of running into a wall.
  Input& input = engine.System<Input>();
  const glm::vec2 touch{270.0f, 300.0f};
  input.InjectPointerDown(touch);
  float angle = 0.0f;
  for (auto _ : state) {
    angle += 0.01f;
    input.InjectPointerMove(touch + 120.0f * glm::vec2(std::cos(angle), std::sin(angle)));
    engine.Tick(kDt);
  }
  state.counters["colliders"] = static_cast<double>(engine.System<PhysicsWorld>().colliderCount());
  state.counters["contacts"] = static_cast<double>(engine.System<PhysicsWorld>().contactCount());
}

void BM_Level1Frame(benchmark::State& state) { WalkInCircles(state, false); }
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

void BM_Level1FrameBuilt(benchmark::State& state) { WalkInCircles(state, true); }
BENCHMARK(BM_Level1FrameBuilt)->Unit(benchmark::kMicrosecond);

}  // namespace
