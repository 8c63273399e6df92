// Ownership and lifecycle safety of the engine core: signal listeners, tweens, delayed calls,
// posted work and routines belong to the owner named when they are made (Signals, TweenManager,
// Engine::Post, Component::StartCoroutine), the per-frame phases skip a component destroyed
// earlier in the same phase, the lifecycle states, and a content error thrown inside a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentError.h"
#include "engine/tween/Shortcuts.h"
#include "support/PrintCase.h"

namespace {

struct SignalPing : Signal<> {};

// The owner: every kind of deferred work made for it counts into `runs`, a counter that
// outlives it (the test reads it after the owner is freed).
class Owner : public Component {
 public:
  int* runs = nullptr;
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++*runs;
    }
  }
};

// Makes all five kinds of deferred work for `owner`, from whichever callback calls it.
void MakeWorkFor(Owner& owner) {
  int* runs = owner.runs;
  Signals::Get<SignalPing>().AddListener(owner, [runs] { ++*runs; });
  DOVirtualFloat(owner, 0.0f, 1.0f, 10.0f, [runs](float) { ++*runs; });
  DOVirtualDelayedCall(owner, 0.0f, [runs] { ++*runs; });
  owner.engine().Post(owner, [runs] { ++*runs; });
  owner.StartCoroutine(owner.Loop());
}

// Runs a hook in one of its callbacks; with kExecutionOrder -1 it runs before the owner.
class Hook : public Component {
 public:
  static constexpr int kExecutionOrder = -1;
  std::function<void()> onStart, onUpdate, onLateUpdate;
  void Start() override { Call(onStart); }
  void Update() override { Call(onUpdate); }
  void LateUpdate() override { Call(onLateUpdate); }

 private:
  static void Call(std::function<void()>& fn) {
    if (fn) std::exchange(fn, nullptr)();
  }
};

// Where the work is made: it must belong to the named owner in every case.
enum class MadeIn { OwnersOwnStart, AnotherComponentsUpdate, AnotherComponentsListener };

std::string Name(MadeIn m) {
  switch (m) {
    case MadeIn::OwnersOwnStart: return "OwnersOwnStart";
    case MadeIn::AnotherComponentsUpdate: return "AnotherComponentsUpdate";
    case MadeIn::AnotherComponentsListener: return "AnotherComponentsListener";
  }
  return "?";
}

struct SignalMake : Signal<> {};

class SelfMaker : public Owner {
 public:
  void Start() override { MakeWorkFor(*this); }
};

void PrintTo(MadeIn m, std::ostream* os) { *os << Name(m); }

class DeferredWork : public ::testing::TestWithParam<MadeIn> {};

TEST_P(DeferredWork, NothingRunsForAnOwnerDestroyedMidFrame) {
  int runs = 0;
  Engine engine;
  Owner* owner = nullptr;
  GameObject& hookObject = engine.scene().CreateObject("Maker");
  auto& hook = hookObject.AddComponent<Hook>();
  switch (GetParam()) {
    case MadeIn::OwnersOwnStart:
      engine.BeginBatch();  // so that the counter is set before its Start
      owner = &engine.scene().CreateObject("Owner").AddComponent<SelfMaker>();
      owner->runs = &runs;
      engine.EndBatch();
      break;
    case MadeIn::AnotherComponentsUpdate:
      owner = &engine.scene().CreateObject("Owner").AddComponent<Owner>();
      owner->runs = &runs;
      hook.onUpdate = [owner] { MakeWorkFor(*owner); };
      break;
    case MadeIn::AnotherComponentsListener:
      owner = &engine.scene().CreateObject("Owner").AddComponent<Owner>();
      owner->runs = &runs;
      Signals::Get<SignalMake>().AddListener(hook, [owner] { MakeWorkFor(*owner); });
      hook.onUpdate = [] { Signals::Get<SignalMake>().Dispatch(); };
      break;
  }
  for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
  Signals::Get<SignalPing>().Dispatch();
  ASSERT_GE(runs, 5) << "each kind ran while its owner lived";

  // Another component destroys the owner in the middle of a frame, before the tweens, the
  // routines and the posted work of that frame; a ping later in the same frame must not reach it.
  Ref<Owner> ref(owner);
  hook.onUpdate = [owner] { owner->engine().DestroyImmediate(*owner); };
  hook.onLateUpdate = [] { Signals::Get<SignalPing>().Dispatch(); };
  const int before = runs;
  engine.Tick(0.1f);
  ASSERT_FALSE(ref);
  EXPECT_EQ(runs, before) << "not even later in the frame it was destroyed in";
  for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
  Signals::Get<SignalPing>().Dispatch();
  EXPECT_EQ(Signals::Get<SignalPing>().listenerCount(), 0u);
  EXPECT_EQ(engine.routineCount(), 0u);
  EXPECT_EQ(engine.System<TweenManager>().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, DeferredWork,
                         ::testing::Values(MadeIn::OwnersOwnStart, MadeIn::AnotherComponentsUpdate,
                                           MadeIn::AnotherComponentsListener),
                         [](const auto& info) { return Name(info.param); });

TEST(DeferredWork, UnownedListenersLiveUntilRemovedOrCleared) {
  Engine engine;
  int heard = 0;
  auto id = Signals::Get<SignalPing>().AddUnownedListener([&] { ++heard; });
  Signals::Get<SignalPing>().AddUnownedListener([&] { heard += 10; });
  Signals::Get<SignalPing>().Dispatch();
  Signals::Get<SignalPing>().RemoveListener(id);
  Signals::Get<SignalPing>().Dispatch();
  Signals::ClearAll();
  Signals::Get<SignalPing>().Dispatch();
  EXPECT_EQ(heard, 21);
}

// ---- a component destroyed earlier in the same phase ------------------------------------------

// Counts its per-frame callbacks.
class Victim : public Component {
 public:
  int calls = 0;
  void FixedUpdate() override { ++calls; }
  void Update() override { ++calls; }
  void LateUpdate() override { ++calls; }
};

// Destroys its victim (the component alone, or its object) in one phase, before the victim runs.
class Killer : public Component {
 public:
  static constexpr int kExecutionOrder = -1;
  enum Phase { kFixed, kUpdate, kLate } phase = kUpdate;
  Victim* victim = nullptr;
  bool wholeObject = false;
  bool armed = false;
  void FixedUpdate() override { Strike(kFixed); }
  void Update() override { Strike(kUpdate); }
  void LateUpdate() override { Strike(kLate); }

 private:
  void Strike(Phase now) {
    if (!armed || now != phase) return;
    armed = false;
    if (wholeObject) engine().DestroyImmediate(victim->gameObject());
    else engine().DestroyImmediate(*victim);
  }
};

struct PhaseCase : test_support::NamedCase {
  Killer::Phase phase;
  bool wholeObject;
  int callsInTheFatalFrame;  // the victim's callbacks of its last frame that ran before the strike
};

// Reads the victim's count at the very end of the frame.
struct Spy : Component {
  static constexpr int kExecutionOrder = 1;
  Victim* v = nullptr;
  int* seen = nullptr;
  void LateUpdate() override { *seen = v->calls; }
};

class DestroyedInPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(DestroyedInPhase, TheVictimGetsNoFurtherCallbackInThatPhaseOrLater) {
  EngineSettings settings;
  settings.oneFixedStepPerFrame = true;
  Engine engine(settings);
  auto& victim = engine.scene().CreateObject("Victim").AddComponent<Victim>();
  auto& killer = engine.scene().CreateObject("Killer").AddComponent<Killer>();
  killer.victim = &victim;
  killer.phase = GetParam().phase;
  killer.wholeObject = GetParam().wholeObject;
  engine.Tick(0.02f);
  ASSERT_EQ(victim.calls, 3);
  Victim* memory = &victim;  // still allocated until the end of the fatal frame
  killer.armed = true;
  int seen = 0;
  auto& spy = engine.scene().CreateObject("Spy").AddComponent<Spy>();
  spy.v = memory;
  spy.seen = &seen;
  engine.Tick(0.02f);
  EXPECT_EQ(seen, 3 + GetParam().callsInTheFatalFrame);
}

INSTANTIATE_TEST_SUITE_P(Phases, DestroyedInPhase,
                         ::testing::Values(PhaseCase{"FixedUpdateComponent", Killer::kFixed, false, 0},
                                           PhaseCase{"FixedUpdateObject", Killer::kFixed, true, 0},
                                           PhaseCase{"UpdateComponent", Killer::kUpdate, false, 1},
                                           PhaseCase{"UpdateObject", Killer::kUpdate, true, 1},
                                           PhaseCase{"LateUpdateComponent", Killer::kLate, false, 2},
                                           PhaseCase{"LateUpdateObject", Killer::kLate, true, 2}),
                         test_support::CaseName());

// ---- the lifecycle state -------------------------------------------------------------------------

TEST(Lifecycle, OneStateFollowsAComponentThroughItsLife) {
  using L = Component::Lifecycle;
  Engine engine;
  GameObject& g = engine.scene().CreateObject("G");
  g.SetActive(false);
  auto& c = g.AddComponent<Victim>();
  EXPECT_EQ(c.lifecycle(), L::Created) << "an inactive object's components do not wake";
  g.SetActive(true);
  EXPECT_EQ(c.lifecycle(), L::Enabled);
  c.SetEnabled(false);
  EXPECT_EQ(c.lifecycle(), L::Awake) << "disabled before its Start";
  engine.Tick(0.1f);
  EXPECT_EQ(c.calls, 0);
  c.SetEnabled(true);
  engine.Tick(0.1f);
  EXPECT_EQ(c.lifecycle(), L::Running);
  g.SetActive(false);
  EXPECT_EQ(c.lifecycle(), L::Asleep);
  g.SetActive(true);
  EXPECT_EQ(c.lifecycle(), L::Running) << "started once, it does not start again";
  engine.DestroyImmediate(c);
  EXPECT_EQ(c.lifecycle(), L::Destroyed);
  EXPECT_TRUE(c.destroyed());
}

// ---- a content error inside a frame ---------------------------------------------------------------

class Thrower : public Component {
 public:
  bool armed = true;
  int updates = 0;
  void Update() override {
    ++updates;
    if (std::exchange(armed, false)) throw ContentError("scene.json", "/objects/0", "a test fault");
  }
};

TEST(FrameErrors, AContentErrorThrownInAFrameLeavesTheEngineUsable) {
  EngineSettings settings;
  int loads = 0;
  settings.sceneLoader = [&loads](Engine& e, int) {
    e.scene().CreateObject("Half built").AddComponent<Victim>();
    if (++loads == 1) throw ContentError("scenes/1.json", "/objects", "a test fault");
  };
  Engine engine(settings);
  auto& thrower = engine.scene().CreateObject("Thrower").AddComponent<Thrower>();
  EXPECT_THROW(engine.Tick(0.1f), ContentError);
  engine.Tick(0.1f);  // not re-entered: the frame flag was restored
  EXPECT_EQ(thrower.updates, 2);

  engine.LoadScene(1);
  EXPECT_THROW(engine.Tick(0.1f), ContentError);
  engine.LoadScene(1);
  engine.Tick(0.1f);  // the abandoned batch left nothing behind that blocks the next load
  auto* fresh = engine.scene().FindObjectOfType<Victim>();
  ASSERT_NE(fresh, nullptr);
  engine.Tick(0.1f);
  EXPECT_GT(fresh->calls, 0) << "the retried load woke its objects";
}

}  // namespace
