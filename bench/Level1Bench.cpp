// The cost of one frame of real play: scene 0 and Level_1 from the shipped content, headless on a
// 540 x 960 screen, the character walking in wide circles through the snow under a held drag of
// the on-screen joystick. Each iteration is one Engine::Tick.
#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/GameTypes.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_Level1Frame(benchmark::State& state) {
  RegisterGameTypes();
  EngineSettings settings;
  settings.seed = 1;
  settings.sceneLoader = Content::SceneLoader();
  Engine engine(settings);
  engine.System<Screen>().SetSize(540, 960);
  engine.System<Content>().SetRoot(FROSTFIRE_SOURCE_CONTENT_DIR);
  engine.System<PlayerPrefs>().UseStore(std::make_unique<MemoryPreferenceStore>());
  engine.LoadSceneNow(0);
  engine.Tick(kDt);  // the start sequence
  engine.Tick(kDt);  // the states' frame arrays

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
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
