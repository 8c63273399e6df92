// The frame order, the lifecycle callbacks and object lifetime of the engine core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using Trace = std::vector<std::string>;

// Records every callback it receives as "<label>.<Callback>".
class Recorder : public Component {
 public:
  // Null until AddRecorder sets it. Callbacks that arrive earlier are dropped by Note, so the
  // moment of attachment decides whether Awake and OnEnable show up in a trace.
  Trace* trace = nullptr;
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (recordFixed) Note("FixedUpdate");
  }
  void Update() override {
    Note("Update");
    // The work is posted with this component as its owner, and it is queued rather than run here:
    // "Posted" lands after "Update" and ahead of "LateUpdate".
    if (postInUpdate) engine().Post(*this, [this] { Note("Posted"); });
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  bool postInUpdate = false;
  // Off by default because the number of fixed steps in a frame depends on the accumulated time; a
  // test that expects an exact trace turns it on together with oneFixedStepPerFrame.
  bool recordFixed = false;

 private:
  void Note(const char* what) {
    // The null check is needed: on an active object outside a batch, AddComponent wakes the
    // component before it returns, when no trace is attached yet.
    if (trace) trace->push_back(label + "." + what);
  }
};

// A Recorder that differs only in its order, so a trace holding both kinds shows whether a phase
// sorts by kExecutionOrder or by creation.
class LateRecorder : public Recorder {
 public:
  static constexpr int kExecutionOrder = 500;
};

// Counts updates without a trace, for tests that only ask whether or how often a component ran, or
// that need a second plain component type to look up.
class UpdateOnly : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// Attaches the trace only after AddComponent returns. Awake and OnEnable are therefore recorded
// only if waking is held back, by an open batch or by an inactive object; otherwise the trace
// begins with Start.
template <class T = Recorder>
T& AddRecorder(GameObject& g, Trace& trace, std::string label) {
  auto& r = g.AddComponent<T>();
  r.trace = &trace;
  r.label = std::move(label);
  return r;
}

TEST(EngineLifecycle, OneFrameRunsTheCallbacksInFrameOrder) {
  EngineSettings settings;
  // Exactly one fixed step per Tick, whatever the delta, so that "a.FixedUpdate" appears once in
  // the expected trace.
  settings.oneFixedStepPerFrame = true;
  Trace trace;  // outlives the engine, whose teardown still calls back
  Engine engine(settings);
  engine.BeginBatch();  // so that Awake and OnEnable are recorded too
  auto& r = AddRecorder(engine.scene().CreateObject("A"), trace, "a");
  r.postInUpdate = true;
  r.recordFixed = true;
  engine.EndBatch();
  engine.Tick(0.02f);
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.Posted",
                          "a.LateUpdate"}));
}

TEST(EngineLifecycle, StartRunsOnceBeforeTheFirstUpdate) {
  Trace trace;
  Engine engine;
  auto& r = AddRecorder(engine.scene().CreateObject("A"), trace, "a");
  (void)r;
  trace.clear();
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  Trace updates;
  // LateUpdate is filtered out so that the comparison covers only Start against the two updates.
  for (auto& t : trace)
    if (t != "a.LateUpdate") updates.push_back(t);
  EXPECT_EQ(updates, (Trace{"a.Start", "a.Update", "a.Update"}));
}

TEST(EngineLifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
  Trace trace;
  Engine engine;
  struct Spawner : Component {
    Trace* trace;
    // Keeps the second Tick from creating another "B", whose own callbacks would otherwise mix
    // into the trace.
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      auto& r = engine().scene().CreateObject("B").AddComponent<Recorder>();
      r.trace = trace;
      r.label = "b";
    }
  };
  engine.scene().CreateObject("S").AddComponent<Spawner>().trace = &trace;
  engine.Tick(0.1f);
  // "B" is awake by now, but its Awake and OnEnable ran inside AddComponent, before the trace was
  // attached, so an empty trace speaks only for Start and Update.
  EXPECT_TRUE(trace.empty()) << "no Start or Update in the frame of creation";
  engine.Tick(0.1f);
  EXPECT_EQ(trace, (Trace{"b.Start", "b.Update", "b.LateUpdate"}));
}

// A screen switched on by another's Start and hiding itself in its own must never be drawn
// for a frame first: what a Start switches on starts before the frame's first Update.
TEST(EngineLifecycle, WhatAStartSwitchesOnStartsInTheSameFrame) {
  Trace trace;
  Engine engine;
  GameObject& screen = engine.scene().CreateObject("Screen");
  screen.SetActive(false);
  // The screen is inactive here, so the recorder has not woken yet and its Awake and OnEnable will
  // be recorded when Opener switches it on.
  AddRecorder(screen, trace, "b");
  struct Opener : Component {
    GameObject* screen = nullptr;
    void Start() override { screen->SetActive(true); }
  };
  engine.scene().CreateObject("Opener").AddComponent<Opener>().screen = &screen;
  engine.Tick(0.1f);
  // All five callbacks come from a single Tick: SetActive wakes the recorder inside Opener's
  // Start, and its own Start still precedes the Update phase.
  EXPECT_EQ(trace, (Trace{"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"}));
}

TEST(EngineLifecycle, ExecutionOrder500RunsAfterOrder0InEveryPhase) {
  EngineSettings settings;
  settings.oneFixedStepPerFrame = true;
  Trace trace;  // outlives the engine, whose teardown still calls back
  Engine engine(settings);
  // A braced list is evaluated from left to right, so "late" really is created before "a" and "b";
  // running last can then only come from its order of 500.
  for (Recorder* r : std::vector<Recorder*>{
           &AddRecorder<LateRecorder>(engine.scene().CreateObject("Boot"), trace, "late"),  // created first
           &AddRecorder(engine.scene().CreateObject("A"), trace, "a"),
           &AddRecorder(engine.scene().CreateObject("B"), trace, "b")})
    r->recordFixed = true;
  trace.clear();
  engine.Tick(0.02f);
  EXPECT_EQ(trace, (Trace{"a.Start", "b.Start", "late.Start", "a.FixedUpdate", "b.FixedUpdate",
                          "late.FixedUpdate", "a.Update", "b.Update", "late.Update", "a.LateUpdate",
                          "b.LateUpdate", "late.LateUpdate"}));
}

TEST(EngineLifecycle, BatchWakesByExecutionOrderThenCreation) {
  Trace trace;
  Engine engine;
  engine.BeginBatch();
  AddRecorder<LateRecorder>(engine.scene().CreateObject("Boot"), trace, "late");
  AddRecorder(engine.scene().CreateObject("A"), trace, "a");
  engine.EndBatch();
  // Waking goes component by component: "a" gets both Awake and OnEnable before "late" gets its
  // Awake, instead of all Awakes running first.
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "late.Awake", "late.OnEnable"}));
}

TEST(EngineLifecycle, InactiveObjectsWakeWhenActivatedAndStopUpdating) {
  Trace trace;
  Engine engine;
  GameObject& parent = engine.scene().CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = engine.scene().CreateObject("Child", &parent.transform());
  AddRecorder(child, trace, "c");
  engine.Tick(0.1f);
  EXPECT_TRUE(trace.empty()) << "an object below an inactive parent does not run";
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  // SetActive wakes the child at once, without a Tick; Start waits for the next frame.
  EXPECT_EQ(trace, (Trace{"c.Awake", "c.OnEnable"}));
  engine.Tick(0.1f);
  parent.SetActive(false);
  engine.Tick(0.1f);
  // OnDisable comes from SetActive(false) itself, and the Tick after it adds nothing.
  EXPECT_EQ(trace, (Trace{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.OnDisable"}));
}

TEST(EngineLifecycle, DisabledComponentSkipsUpdateButObjectStaysActive) {
  Engine engine;
  auto& u = engine.scene().CreateObject("A").AddComponent<UpdateOnly>();
  engine.Tick(0.1f);
  u.SetEnabled(false);
  engine.Tick(0.1f);
  u.SetEnabled(true);
  engine.Tick(0.1f);
  // Three ticks, but the middle one ran while the component was disabled: 1 + 0 + 1 = 2.
  EXPECT_EQ(u.updates, 2);
}

TEST(EngineLifecycle, DestroyedObjectReadsEmptyAndIsGoneAtTheEndOfTheFrame) {
  Trace trace;
  Engine engine;
  GameObject& g = engine.scene().CreateObject("Doomed");
  engine.scene().CreateObject("Child", &g.transform());
  Recorder& r = AddRecorder(g, trace, "d");
  Ref<Recorder> ref(r);
  Ref<GameObject> objectRef(g);
  engine.Tick(0.1f);
  trace.clear();

  struct Killer : Component {
    Ref<GameObject> victim;
    bool stillThere = false;
    void Update() override {
      // Once the object is gone the Ref reads empty, so a later Update would return here instead
      // of dereferencing it.
      if (!victim) return;
      engine().Destroy(*victim);
      // Read right after Destroy, in the same Update, to show that the object outlives the call.
      stillThere = static_cast<bool>(victim);
    }
  };
  auto& killer = engine.scene().CreateObject("Killer").AddComponent<Killer>();
  killer.victim = objectRef;
  engine.Tick(0.1f);  // Killer destroys in its first Update; gone at the end of this frame
  EXPECT_TRUE(killer.stillThere) << "Destroy waits for the end of the frame";
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(engine.scene().Find("Doomed"), nullptr);
  EXPECT_EQ(engine.scene().Find("Child"), nullptr) << "children go with their parent";
  // Only "Killer" is left; "Doomed" and its child are both gone.
  EXPECT_EQ(engine.scene().objectCount(), 1u);
  // "Doomed" was created first, so its Update runs before the Killer's. Its LateUpdate still runs
  // after the Destroy call, and the teardown callbacks follow at the end of the frame.
  EXPECT_EQ(trace, (Trace{"d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
}

TEST(EngineLifecycle, DestroyWithDelayWaitsForGameTime) {
  Engine engine;
  GameObject& g = engine.scene().CreateObject("Later");
  Ref<GameObject> ref(g);
  // Due after 0.25 s of game time: two ticks reach 0.2 s and leave the object alive, the third
  // reaches 0.3 s and removes it.
  engine.Destroy(g, 0.25f);
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_TRUE(ref);
  engine.Tick(0.1f);
  EXPECT_FALSE(ref);
}

TEST(EngineLifecycle, DestroyImmediateEmptiesRefsAtOnce) {
  Trace trace;
  Engine engine;
  GameObject& g = engine.scene().CreateObject("Now");
  Ref<Recorder> ref(AddRecorder(g, trace, "n"));
  trace.clear();
  engine.DestroyImmediate(g);
  EXPECT_FALSE(ref);
  // Both teardown callbacks run inside DestroyImmediate, before any Tick. There is no Start in the
  // trace because no frame has run yet.
  EXPECT_EQ(trace, (Trace{"n.OnDisable", "n.OnDestroy"}));
  engine.Tick(0.1f);
  EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST(EngineLifecycle, DestroyingOneComponentKeepsTheObject) {
  Engine engine;
  GameObject& g = engine.scene().CreateObject("A");
  auto& u = g.AddComponent<UpdateOnly>();
  // Destroys the component alone; the object must still be found by name after the frame that
  // removes it.
  engine.Destroy(u);
  engine.Tick(0.1f);
  EXPECT_EQ(g.GetComponent<UpdateOnly>(), nullptr);
  EXPECT_EQ(engine.scene().Find("A"), &g);
  engine.Tick(0.1f);  // the dead component is not called any more
}

TEST(EngineLifecycle, ComponentDestroyingItselfInUpdateIsSafe) {
  Engine engine;
  struct SelfDestruct : Component {
    int updates = 0;
    void Update() override {
      // Counted before the destroy call, since no member should be touched once the object has
      // destroyed itself.
      ++updates;
      engine().DestroyImmediate(gameObject());
    }
  };
  engine.scene().CreateObject("A").AddComponent<SelfDestruct>();
  auto& other = engine.scene().CreateObject("B").AddComponent<UpdateOnly>();
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  // "B" comes after "A" in the same Update phase and still gets its call in the frame where "A"
  // vanishes, hence 2 after two ticks.
  EXPECT_EQ(other.updates, 2);
  EXPECT_EQ(engine.scene().objectCount(), 1u);
}

TEST(EngineLifecycle, PostedWorkOfADestroyedComponentIsDropped) {
  // Declared before the engine so that the pointer held by Poster and its posted work stays valid
  // for the engine's whole life.
  int ran = 0;
  Engine engine;
  struct Poster : Component {
    int* ran;
    void Update() override {
      engine().Post(*this, [this] { ++*ran; });
      // The work is already queued at this point, so the test covers dropping queued work, not
      // refusing new work.
      engine().DestroyImmediate(gameObject());
    }
  };
  engine.scene().CreateObject("A").AddComponent<Poster>().ran = &ran;
  engine.Tick(0.1f);
  // A second frame shows that the work was dropped and not merely put off.
  engine.Tick(0.1f);
  EXPECT_EQ(ran, 0);
}

TEST(EngineLifecycle, FixedStepsFollowAccumulatedTime) {
  Engine engine;  // fixed step 0.02 s
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto& c = engine.scene().CreateObject("A").AddComponent<Counter>();
  engine.Tick(0.05f);  // Start runs; 2 steps (0.04), 0.01 carried
  engine.Tick(0.05f);  // 0.06 -> 3 steps
  EXPECT_EQ(c.steps, 5);
  engine.time().SetTimeScale(0.0f);
  engine.Tick(0.05f);
  EXPECT_EQ(c.steps, 5) << "no fixed steps while time stands still";
}

TEST(EngineLifecycle, FindByTypeAndName) {
  Engine engine;
  GameObject& a = engine.scene().CreateObject("A");
  GameObject& b = engine.scene().CreateObject("B", &a.transform());
  auto& ua = a.AddComponent<UpdateOnly>();
  auto& ub = b.AddComponent<UpdateOnly>();
  b.SetActive(false);
  EXPECT_EQ(engine.scene().FindObjectsOfType<UpdateOnly>(), (std::vector<UpdateOnly*>{&ua}));
  // With true, the inactive "B" is included too, listed after its parent.
  EXPECT_EQ(engine.scene().FindObjectsOfType<UpdateOnly>(true), (std::vector<UpdateOnly*>{&ua, &ub}));
  EXPECT_EQ(engine.scene().Find("B"), nullptr);
  // Find skips the inactive object, while this lookup reaches it by its path from the root, with
  // names joined by a slash.
  EXPECT_EQ(engine.scene().FindIncludingInactive("A/B"), &b);
  EXPECT_EQ(a.GetComponentInChildren<UpdateOnly>(), &ua);
  EXPECT_EQ(a.GetComponentsInChildren<UpdateOnly>(true).size(), 2u);
  // The search begins at the object itself, so "B" finds its own component before its parent's,
  // even while inactive.
  EXPECT_EQ(b.GetComponentInParent<UpdateOnly>(), &ub);
}

TEST(EngineLifecycle, ApplicationFocusAndQuitReachActiveComponents) {
  Engine engine;
  struct Listener : Component {
    std::vector<std::string> events;
    void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
  };
  auto& l = engine.scene().CreateObject("A").AddComponent<Listener>();
  auto& hidden = engine.scene().CreateObject("B").AddComponent<Listener>();
  hidden.gameObject().SetActive(false);
  engine.SetApplicationFocus(false);
  engine.Quit();
  // No Tick runs in this test: both events are delivered inside the SetApplicationFocus and Quit
  // calls.
  EXPECT_EQ(l.events, (std::vector<std::string>{"blur", "quit"}));
  EXPECT_TRUE(hidden.events.empty());
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
