// BM_PhysicsStep: one physics step of a level-sized scene: 500 static boxes and spheres spread
// over 100 × 100 units and 50 trigger spheres (reach zones, warm volumes) that move every step,
// entering and leaving the statics as they go. BM_ControllerMove: one frame of a walking
// character (a fall move and a walk move) in the same statics. Medians of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Every draw comes from the engine's seeded generator, so both benchmarks, seeded with 7, get the
// same layout. BM_PhysicsStep draws its movers afterwards: one draw more or fewer here changes
// their circles too.
void AddStatics(Engine& engine) {
  Random& random = engine.random();
  for (int i = 0; i < 500; ++i) {
    GameObject& g = engine.scene().CreateObject("Static");
    g.transform().SetPosition({random.Range(-50.0f, 50.0f), 0.0f, random.Range(-50.0f, 50.0f)});
    // Even indices become turned boxes and odd ones spheres, 250 of each.
    if (i % 2 == 0) {
      g.transform().SetEulerAngles({0.0f, random.Range(0.0f, 90.0f), 0.0f});
      g.AddComponent<BoxCollider>().size = {random.Range(1.0f, 3.0f), 2.0f, random.Range(1.0f, 3.0f)};
    } else {
      g.AddComponent<SphereCollider>().radius = random.Range(0.5f, 1.5f);
    }
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  EngineSettings settings;
  settings.seed = 7;
  Engine engine(settings);
  Random& random = engine.random();
  AddStatics(engine);
  struct Mover {
    Transform* transform;
    glm::vec3 centre;
    float radius, speed;
  };
  // The transform pointers are held while more objects are created and through the whole run, so
  // no trigger may be destroyed before the loop ends.
  std::vector<Mover> movers;
  for (int i = 0; i < 50; ++i) {
    GameObject& g = engine.scene().CreateObject("Trigger");
    auto& zone = g.AddComponent<SphereCollider>();
    zone.isTrigger = true;
    zone.radius = 1.5f;
    movers.push_back({&g.transform(), {random.Range(-40.0f, 40.0f), 0.0f, random.Range(-40.0f, 40.0f)},
                      random.Range(2.0f, 8.0f), random.Range(0.5f, 2.0f)});
  }
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  // An untimed step first, so the loop does not measure the first step over newly added colliders.
  physics.FixedStep(0.02f);

  float t = 0.0f;
  int64_t contacts = 0;
  for (auto _ : state) {
    t += 0.02f;
    // Positions are computed from the total time, not added up, so each trigger stays on its
    // circle. A radius of 8 at speed 2 moves about 8 * 2 * 0.02 = 0.32 units a step. These writes
    // are part of the measured time.
    for (const Mover& m : movers)
      m.transform->SetPosition(m.centre + m.radius * glm::vec3(std::cos(m.speed * t), 0.0f, std::sin(m.speed * t)));
    physics.FixedStep(0.02f);
    contacts += static_cast<int64_t>(physics.contactCount());
  }
  // The sum is divided by the iterations, giving the mean contacts per step however long the run.
  state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ControllerMove(benchmark::State& state) {
  EngineSettings settings;
  settings.seed = 7;
  Engine engine(settings);
  AddStatics(engine);
  GameObject& ground = engine.scene().CreateObject("Ground");
  // The top lies at -1.5 + 0.5 = -1, level with the undersides of the 2-high boxes centred on 0.
  ground.transform().SetPosition({0.0f, -1.5f, 0.0f});
  ground.AddComponent<BoxCollider>().size = {120.0f, 1.0f, 120.0f};
  GameObject& walker = engine.scene().CreateObject("Walker");
  walker.transform().SetPosition({0.0f, 0.5f, 0.0f});
  auto& controller = walker.AddComponent<CharacterController>();
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  physics.FixedStep(0.02f);

  float t = 0.0f;
  float fallSpeed = 0.0f;
  for (auto _ : state) {
    t += 0.02f;
    // Gravity points down, so max() caps the fall at twice gravity.y: with -10 the speed goes
    // -0.2, -0.4 and on to -20. Standing on ground resets it to 0.
    fallSpeed = controller.isGrounded() ? 0.0f : std::max(fallSpeed + 0.02f * physics.gravity.y, 2.0f * physics.gravity.y);
    controller.Move({0.0f, fallSpeed * 0.02f, 0.0f});
    // The heading turns 0.3 * 0.02 = 0.006 radians a frame, so an unhindered walk is a circle of
    // radius 0.1 / 0.006, about 17 units.
    controller.Move(0.1f * glm::vec3(std::cos(0.3f * t), 0.0f, std::sin(0.3f * t)));
  }
}

BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
