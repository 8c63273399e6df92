/*
 * Drives the game frame by frame and moves components through their lifecycle. Tick runs the
 * phases in a fixed order, and each phase walks a list sorted by execution order and then
 * creation. Wake and CallDisable make the paired OnEnable and OnDisable calls, and a batch holds
 * back waking until a whole copy or scene has been built. Destruction runs its callbacks at once
 * but leaves the memory in place until EndOfFrame, so loops holding raw component pointers can
 * still read them. Routines belong to a component and end with it.
 */
#include "engine/Engine.h"

#include <cassert>
#include <limits>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"

namespace {
// Set in the constructor and cleared last in the destructor, so callbacks that run during teardown
// can still call Engine::Current.
Engine* currentEngine = nullptr;
}  // namespace

Engine& Engine::Current() {
  assert(currentEngine && "no engine is running: construct an Engine first");
  return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

SignalBus& CurrentSignalBus() { return Engine::Current().signals(); }

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed), scene_(*this, false) {
  assert(!currentEngine && "only one engine may run at a time");
  currentEngine = this;
  time_.SetFixedDeltaTime(settings_.fixedDeltaTime);
  RegisterEngineTypes();
}

Engine::~Engine() {
  // Objects go first, with their callbacks, while the engine systems they use still exist.
  std::vector<GameObject*> roots = scene_.roots();
  // Walks a copy of the roots, because DestroyObjectTree erases each root from the scene's own
  // list.
  for (GameObject* root : roots) DestroyObjectTree(*root);
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  posted_.clear();
  // What is left was never woken (templates): it goes without callbacks.
  for (auto& g : scene_.objects_) {
    for (auto& c : g->components_)
      if (!c->destroyed()) c->lifecycle_ = Component::Lifecycle::Destroyed;
  }
  scene_.Sweep();
  systemOrder_.clear();
  systems_.clear();
  currentEngine = nullptr;
}

// Lower execution order first, then the older component. One with order -1 and sequence 9 comes
// before one with order 0 and sequence 5. Sequences are handed out once each, so two different
// attached components never tie.
bool Engine::Sorted(const Component* a, const Component* b) {
  if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
  return a->sequence_ < b->sequence_;
}

// ---- the frame ------------------------------------------------------------------------------

namespace {
// Restores a flag when a frame ends, also by an exception (a content error thrown by a scene
// load inside the frame), so that the engine stays usable for a retry.
struct FlagGuard {
  bool& flag;
  explicit FlagGuard(bool& f) : flag(f) { flag = true; }
  ~FlagGuard() { flag = false; }
  // A copied guard would clear the flag when the copy ended, while the frame was still running.
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;
};
}  // namespace

void Engine::Tick(float dt) {
  assert(dt >= 0.0f && "a frame cannot go back in time");
  assert(!ticking_ && "Tick is not re-entrant");
  FlagGuard ticking(ticking_);

  time_.BeginFrame(dt);
  ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });

  // Starts run before the fixed steps and Update, so a component gets its Start before its first
  // per-frame callback.
  RunStarts();

  float fixedDt = time_.fixedDeltaTime();
  int steps = 0;
  // In this mode the number of steps does not depend on dt: one per frame, or none while the time
  // scale is 0.
  if (settings_.oneFixedStepPerFrame) {
    steps = time_.timeScale() > 0.0f ? 1 : 0;
  } else {
    fixedAccumulator_ += time_.deltaTime_;
    // With a fixed step of 0.02, a frame that adds 0.05 to an empty accumulator runs two steps and
    // carries 0.01 over. The cap limits the work of one frame: 2 s would need 100 steps, so 50 run
    // now and the remaining second or so is caught up in later frames.
    while (fixedAccumulator_ >= fixedDt && steps < 50) {
      fixedAccumulator_ -= fixedDt;
      ++steps;
    }
  }
  for (int i = 0; i < steps; ++i) {
    FlagGuard fixed(time_.inFixedStep_);
    RunPhase(fixedUpdate_, &Component::FixedUpdate);
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(fixedDt); });
  }

  RunPhase(update_, &Component::Update);
  RunPosted();
  RunRoutines();
  ForEachSystem([](EngineSystem& s) { s.Animate(); });
  // LateUpdate comes after Update, the posted work, the routines and the systems' Animate, so it
  // can read what they changed in this frame.
  RunPhase(lateUpdate_, &Component::LateUpdate);
  EndOfFrame();
  ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
}

// Keeps items sorted without sorting all of it again: the newcomers are sorted alone, then merged
// in. Orders 0 and 5 with a pending 3 become 0, 3, 5. It may run only between walks, since the
// insertion can move the storage that RunPhase is reading.
void Engine::PhaseList::Prepare() {
  if (pending.empty()) return;
  std::stable_sort(pending.begin(), pending.end(), &Engine::Sorted);
  size_t middle = items.size();
  items.insert(items.end(), pending.begin(), pending.end());
  pending.clear();
  std::inplace_merge(items.begin(), items.begin() + static_cast<long>(middle), items.end(), &Engine::Sorted);
}

void Engine::PhaseList::Compact() {
  std::erase_if(items, [](Component* c) { return c->destroyed(); });
  // A component can die before its first phase picks it up, so pending must drop it as well, or it
  // would keep a pointer to freed memory.
  std::erase_if(pending, [](Component* c) { return c->destroyed(); });
}

void Engine::RunPhase(PhaseList& list, void (Component::*callback)()) {
  list.Prepare();
  // Components added during the loop wait in `pending` for the next frame. One destroyed,
  // disabled or deactivated earlier in this phase (by another's callback) is no longer Running.
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    // Reading a component destroyed earlier in this phase is valid, because it is freed no sooner
    // than EndOfFrame.
    if (c->lifecycle_ != Component::Lifecycle::Running || !c->gameObject_->activeInHierarchy_) continue;
    (c->*callback)();
  }
}

void Engine::RunStarts() {
  // What a Start switches on starts in the same pass, before any Update: a screen that hides
  // itself in its Start is never drawn for a frame first.
  while (!toStart_.empty()) {
    std::vector<Component*> starting = std::move(toStart_);
    toStart_.clear();
    // Each pass is sorted on its own. A component switched on by a Start therefore starts after
    // the whole current pass, even if its execution order is lower.
    std::stable_sort(starting.begin(), starting.end(), &Engine::Sorted);
    // A component that is enabled, disabled and enabled again before its Start is queued twice;
    // the second entry no longer finds it in Enabled and is skipped.
    for (Component* c : starting) {
      // A component disabled before its Start is queued again by its next OnEnable.
      if (c->lifecycle_ != Component::Lifecycle::Enabled || !c->isActiveAndEnabled()) continue;
      // The state moves before the call, so a component that disables itself in Start goes to
      // Asleep and is not started a second time later.
      c->Become(Component::Lifecycle::Running);
      c->Start();
    }
  }
}

void Engine::Post(const Object& owner, std::function<void()> work) {
  // The owner's life record is stored instead of a pointer to the owner, so RunPosted can tell
  // that the owner is gone and drop the work.
  posted_.push_back({std::move(work), owner.life()});
}

void Engine::PostUnowned(std::function<void()> work) { posted_.push_back({std::move(work), nullptr}); }

void Engine::RunPosted() {
  // The list is moved out first, so work posted by running work waits for the next frame and
  // cannot extend this loop.
  std::vector<Posted> work = std::move(posted_);
  posted_.clear();
  for (Posted& p : work) {
    if (p.ownerLife && !p.ownerLife->object) continue;  // its owner is gone
    p.work();
  }
}

// ---- lifecycle ------------------------------------------------------------------------------

void Engine::ComponentAttached(Component& c) {
  c.sequence_ = nextSequence_++;
  if (c.callbacks_ & Component::kUpdate) update_.pending.push_back(&c);
  if (c.callbacks_ & Component::kLateUpdate) lateUpdate_.pending.push_back(&c);
  if (c.callbacks_ & Component::kFixedUpdate) fixedUpdate_.pending.push_back(&c);
  // During a batch the component is only noted. Its fields may not be set yet, and EndBatch wakes
  // it.
  if (batchDepth_ > 0) {
    batchComponents_.push_back(&c);
  } else if (c.gameObject_->activeInHierarchy_) {
    Wake(c);
  }
}

void Engine::Wake(Component& c) {
  if (c.destroyed() || !c.gameObject_->activeInHierarchy_) return;
  if (c.lifecycle_ == Component::Lifecycle::Created) {
    c.Become(Component::Lifecycle::Awake);
    c.Awake();
  }
  // Awake may have destroyed or disabled the component or deactivated its object, so everything is
  // tested again. If Awake switched the component off and on, the nested SetEnabled has already
  // called OnEnable, and enableCalled stops a second call.
  if (c.destroyed() || !c.enabled_ || c.enableCalled() || !c.gameObject_->activeInHierarchy_) return;
  const bool started = c.started();
  // A component that has started before goes from Asleep straight back to Running and is not
  // queued for another Start.
  c.Become(started ? Component::Lifecycle::Running : Component::Lifecycle::Enabled);
  c.OnEnable();
  // Queued even if OnEnable has just disabled or destroyed it: RunStarts tests the state again,
  // and EndOfFrame removes dead entries.
  if (!started) toStart_.push_back(&c);
}

// Each component gets its Awake and OnEnable together before the next one is woken, so an OnEnable
// cannot count on the Awake of a component later in this order.
void Engine::Activate(std::vector<Component*>& components) {
  std::stable_sort(components.begin(), components.end(), &Engine::Sorted);
  for (Component* c : components) Wake(*c);
}

void Engine::BeginBatch() { ++batchDepth_; }

void Engine::InBatch(const std::function<void()>& build) {
  BeginBatch();
  try {
    build();
  } catch (...) {
    // A content error half way: what was built stays asleep, and the engine takes new batches.
    if (--batchDepth_ == 0) batchComponents_.clear();
    throw;
  }
  // Kept outside the try because EndBatch lowers the depth itself; an exception from an Awake must
  // not lower it a second time.
  EndBatch();
}

void Engine::EndBatch() {
  assert(batchDepth_ > 0 && "EndBatch without BeginBatch");
  // Batches nest, and only the end of the outermost one wakes what all of them collected.
  if (--batchDepth_ > 0) return;
  // Moved out before waking, since an Awake may open a new batch that fills batchComponents_
  // again.
  std::vector<Component*> waking = std::move(batchComponents_);
  batchComponents_.clear();
  std::erase_if(waking, [](Component* c) { return c->destroyed(); });
  Activate(waking);
}

// Does nothing unless OnEnable has run without its OnDisable, which keeps the two paired. The
// state changes before the callback, so an OnDisable that disables or destroys its own component
// does not run twice.
void Engine::CallDisable(Component& c) {
  if (!c.enableCalled()) return;
  c.Become(c.started() ? Component::Lifecycle::Asleep : Component::Lifecycle::Awake);
  c.OnDisable();
}

void Engine::RefreshActivation(GameObject& root, bool parentActive) {
  std::vector<GameObject*> deactivated;
  std::vector<Component*> waking;
  auto walk = [&](auto& self, GameObject& g, bool parentOn) -> void {
    // An object is active only if its own switch and all its parents are on. Deactivating a parent
    // leaves a child's activeSelf_ alone, so reactivating the parent brings back just the children
    // whose own switch is on.
    bool now = parentOn && g.activeSelf_ && !g.destroyed_;
    bool was = g.activeInHierarchy_;
    g.activeInHierarchy_ = now;
    if (was && !now) deactivated.push_back(&g);
    if (!was && now)
      for (auto& c : g.components_) waking.push_back(c.get());
    for (Transform* child : g.transform_->children()) self(self, child->gameObject(), now);
  };
  // The flags of the whole subtree are settled before any callback runs, so callbacks see the
  // final state and cannot disturb the walk by changing the hierarchy.
  walk(walk, root, parentActive);

  for (GameObject* g : deactivated)
    for (auto& c : g->components_) {
      CallDisable(*c);
      StopRoutines(*c);  // routines end with their object's activity, as they would be destroyed
    }
  if (batchDepth_ > 0) {
    batchComponents_.insert(batchComponents_.end(), waking.begin(), waking.end());
  } else {
    Activate(waking);
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The switch is stored even when nothing can wake now; Wake reads it when the object becomes
  // active.
  if (destroyed() || gameObject_->isTemplate() || !gameObject_->activeInHierarchy()) return;
  Engine& e = engine();
  // Disabling takes effect at once, even in a batch, but leaves the component's routines running;
  // those stop when the object is deactivated or the component is destroyed.
  if (!enabled) e.CallDisable(*this);
  else if (e.batchDepth_ > 0) e.batchComponents_.push_back(this);  // wakes with its batch, after loading
  else e.Wake(*this);
}

// ---- destruction ----------------------------------------------------------------------------

void Engine::Destroy(Object& object, float delay) {
  // Without a positive delay the destroy is due at the next EndOfFrame whatever the time is. With
  // a delay of 2 asked for at time 10, it happens in the first EndOfFrame at time 12 or later.
  double due = delay > 0.0f ? time_.time() + delay : -std::numeric_limits<double>::infinity();
  pendingDestroys_.push_back({object.life(), due});
}

void Engine::DestroyImmediate(Object& object) { DestroyNow(object); }

void Engine::DestroyNow(Object& object) {
  if (auto* g = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectTree(*g);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    // The engine reaches an object's children through its transform, so the transform has to live
    // as long as the object.
    assert(!dynamic_cast<Transform*>(c) && "destroy the GameObject, not its Transform");
    DestroyComponent(*c);
  } else {
    assert(false && "only game objects and components are destroyed through the engine");
  }
}

void Engine::DestroyObjectTree(GameObject& root) {
  if (root.destroyed_) return;
  std::vector<GameObject*> tree;
  auto collect = [&](auto& self, GameObject& g) -> void {
    tree.push_back(&g);
    for (Transform* child : g.transform_->children()) self(self, child->gameObject());
  };
  collect(collect, root);

  for (GameObject* g : tree) g->destroyed_ = true;  // queries stop finding the tree at once
  // All of the tree's OnDisable calls come before its first OnDestroy. CallDisable also brings a
  // component from Running to Asleep or from Enabled to Awake, the states from which Become
  // accepts Destroyed.
  for (GameObject* g : tree)
    for (auto& c : g->components_) {
      CallDisable(*c);
      StopRoutines(*c);
    }
  for (GameObject* g : tree) {
    for (auto& c : g->components_) {
      if (c->destroyed()) continue;
      // Read before Become, because awoken is false for a Destroyed component. One that never woke
      // gets no OnDestroy.
      const bool awoken = c->awoken();
      c->Become(Component::Lifecycle::Destroyed);
      if (awoken) c->OnDestroy();
      c->MarkDestroyed();
    }
    g->activeInHierarchy_ = false;
    g->MarkDestroyed();
  }
  root.transform_->DetachFromParent();
  std::erase(scene_.roots_, &root);
}

void Engine::DestroyComponent(Component& c) {
  if (c.destroyed()) return;
  CallDisable(c);
  StopRoutines(c);
  const bool awoken = c.awoken();
  c.Become(Component::Lifecycle::Destroyed);
  if (awoken) c.OnDestroy();
  c.MarkDestroyed();
  // The component stays in its object's list until EndOfFrame, so loops over that list remain
  // valid. The life record is kept because the object itself may be destroyed before then.
  objectsWithDeadComponents_.push_back(c.gameObject_->life());
}

void Engine::EndOfFrame() {
  // Destroys that are due; OnDestroy may ask for more, which are due as well.
  for (bool again = true; again;) {
    again = false;
    double now = time_.time();
    // The due entries are moved out before any callback runs, because an OnDestroy that calls
    // Destroy adds to pendingDestroys_. The outer loop repeats until a pass destroys nothing.
    std::vector<PendingDestroy> due;
    std::erase_if(pendingDestroys_, [&](PendingDestroy& p) {
      if (p.time > now) return false;
      due.push_back(std::move(p));
      return true;
    });
    for (PendingDestroy& p : due)
      if (p.life->object) {
        DestroyNow(*p.life->object);
        again = true;
      }
  }

  // The request is cleared before loading, so a LoadScene called during the load is kept for the
  // next frame. Loading before the clean-up below lets the old scene's objects be freed in this
  // same frame.
  if (pendingScene_ >= 0) DoLoadScene(std::exchange(pendingScene_, -1));

  // Deferred removal: nothing walks these lists now, so the dead entries can go.
  update_.Compact();
  lateUpdate_.Compact();
  fixedUpdate_.Compact();
  std::erase_if(toStart_, [](Component* c) { return c->destroyed(); });
  std::erase_if(batchComponents_, [](Component* c) { return c->destroyed(); });
  for (auto& life : objectsWithDeadComponents_) {
    if (!life->object) continue;  // the whole object goes below
    auto& list = static_cast<GameObject*>(life->object)->components_;
    std::erase_if(list, [](const std::unique_ptr<Component>& c) { return c->destroyed(); });
  }
  objectsWithDeadComponents_.clear();
  // Has to come after the lists above are cleaned, since they hold raw pointers to the components
  // freed here.
  scene_.Sweep();  // frees the destroyed objects with their components
}

// ---- routines -------------------------------------------------------------------------------

void Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (owner.destroyed() || !owner.gameObject_->activeInHierarchy_) {
    // Like the engines it imitates: a routine cannot start on an inactive object.
    Log::Error("Routine not started: '{}' is inactive", owner.gameObject_->name);
    h.destroy();
    return;
  }
  RoutineEntry entry{h, &owner, owner.life(), time_.frameCount(), 0.0};
  // During this first run the routine is not yet in routines_, so StopRoutines can reach it only
  // through running_ and a stop request.
  Resume(h, owner);
  // Taken whatever else ended the routine, so that no request is left behind to match a later
  // routine whose handle has the same address.
  bool stopped = TakeStopRequest(h);
  if (stopped || h.done() || owner.destroyed() || !owner.gameObject_->activeInHierarchy_) {
    h.destroy();  // finished, stopped, or its owner went away during the first run
    return;
  }
  ScheduleWait(entry);
  routines_.push_back(std::move(entry));
}

void Engine::ScheduleWait(RoutineEntry& entry) {
  const RoutineWait& wait = entry.handle.promise().wait;
  entry.suspendedFrame = time_.frameCount();
  switch (wait.kind) {
    // A wait in Seconds follows the game's scaled time, so it stands still while the time scale is
    // 0; SecondsRealtime does not.
    case RoutineWait::Kind::Seconds: entry.wakeTime = time_.time() + wait.seconds; break;
    case RoutineWait::Kind::SecondsRealtime: entry.wakeTime = time_.unscaledTime() + wait.seconds; break;
    default: entry.wakeTime = 0.0; break;
  }
}

void Engine::Resume(Routine::Handle h, Component& owner) {
  // Popped also when the routine throws, so that a retry after the error finds a clean stack.
  struct RunningGuard {
    std::vector<RunningRoutine>& running;
    ~RunningGuard() { running.pop_back(); }
  };
  // A routine may start another, whose first run nests inside this one, so running_ is a stack
  // with the innermost routine last.
  running_.push_back({h, &owner});
  RunningGuard guard{running_};
  h.resume();
}

bool Engine::TakeStopRequest(Routine::Handle h) {
  auto it = std::find(stopRequests_.begin(), stopRequests_.end(), h);
  if (it == stopRequests_.end()) return false;
  stopRequests_.erase(it);
  return true;
}

void Engine::StopRoutines(const Component& owner) {
  // A routine that is running (it, or one it started, asked for the stop) cannot be destroyed
  // from inside itself: it goes once it has suspended.
  auto isRunning = [&](Routine::Handle h) {
    return std::any_of(running_.begin(), running_.end(), [&](const RunningRoutine& r) { return r.handle == h; });
  };
  for (RoutineEntry& r : routines_) {
    if (!r.handle || r.owner != &owner || isRunning(r.handle)) continue;
    r.handle.destroy();
    // The entry is emptied, not erased, because RunRoutines may be walking the list by index; it
    // erases the empty entries at its end.
    r.handle = {};
  }
  // A handle is queued at most once, since TakeStopRequest removes a single entry.
  for (const RunningRoutine& r : running_)
    if (r.owner == &owner && std::find(stopRequests_.begin(), stopRequests_.end(), r.handle) == stopRequests_.end())
      stopRequests_.push_back(r.handle);
}

void Engine::RunRoutines() {
  // Routines started during this walk are added past count and are first looked at in the next
  // frame.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Routine::Handle h = routines_[i].handle;
    if (!h) continue;
    if (!routines_[i].ownerLife->object) {
      h.destroy();
      routines_[i].handle = {};
      continue;
    }
    // A wait lasts at least until the next frame: a routine that suspends during Update of frame 7
    // is passed over in this phase of frame 7, even for a wait of 0 seconds, and can resume in
    // frame 8.
    if (time_.frameCount() <= routines_[i].suspendedFrame) continue;
    const RoutineWait& wait = h.promise().wait;
    bool ready = true;
    switch (wait.kind) {
      case RoutineWait::Kind::Seconds: ready = time_.time() >= routines_[i].wakeTime; break;
      case RoutineWait::Kind::SecondsRealtime: ready = time_.unscaledTime() >= routines_[i].wakeTime; break;
      case RoutineWait::Kind::Until: ready = wait.until && wait.until(); break;
      case RoutineWait::Kind::NextFrame: break;
    }
    if (!ready) continue;
    Resume(h, *routines_[i].owner);
    // routines_ may have grown during the resume; index again.
    if (TakeStopRequest(h) || h.done()) {
      h.destroy();
      routines_[i].handle = {};
      continue;
    }
    ScheduleWait(routines_[i]);
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void Component::StartCoroutine(Routine routine) { engine().StartRoutine(*this, std::move(routine)); }
void Component::StopAllCoroutines() { engine().StopRoutines(*this); }

// ---- copies and scenes ----------------------------------------------------------------------

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
  GameObject* copy = nullptr;
  InBatch([&] { copy = &scene_.CopyHierarchy(original, parent); });  // the copy wakes once its fields are set
  // Outside any other batch, an active copy has already run Awake and its enabled components
  // OnEnable, while Start waits for RunStarts. Inside a batch the copy is still asleep when the
  // caller gets it.
  return *copy;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // DoLoadScene tests the flag on roots only, so a marked child would still be destroyed with its
  // root.
  if (object.transform().parent()) {
    Log::Warning("DontDestroyOnLoad keeps root objects only; '{}' was detached from its parent", object.name);
    object.transform().SetParent(nullptr);
  }
  object.dontDestroyOnLoad_ = true;
}

// Only noted here and carried out in EndOfFrame; if called several times before that, the last
// index wins.
void Engine::LoadScene(int index) { pendingScene_ = index; }

void Engine::DoLoadScene(int index) {
  assert(settings_.sceneLoader && "LoadScene needs EngineSettings::sceneLoader");
  std::vector<GameObject*> roots = scene_.roots();
  for (GameObject* root : roots)
    if (!root->dontDestroyOnLoad_) DestroyObjectTree(*root);
  sceneIndex_ = index;
  time_.levelLoadTime_ = time_.time_;
  // The batch lets the loader build all its objects before the first Awake, so components can find
  // each other whatever the order of loading.
  InBatch([&] { settings_.sceneLoader(*this, index); });
}

void Engine::LoadSceneNow(int index) {
  assert(!ticking_ && "inside a frame, use LoadScene");
  // The old scene's objects get their callbacks now, but their memory is freed at the end of the
  // next frame.
  DoLoadScene(index);
}

// ---- application events ---------------------------------------------------------------------

namespace {
// The result is a snapshot, because the callbacks may create or destroy objects and change the
// lists walked here.
std::vector<Component*> ActiveComponents(Scene& scene) {
  std::vector<Component*> out;
  for (const auto& g : scene.objects())
    if (g->activeInHierarchy())
      for (const auto& c : g->components())
        if (c->isActiveAndEnabled()) out.push_back(c.get());
  return out;
}
}  // namespace

void Engine::SetApplicationFocus(bool focused) {
  focused_ = focused;
  for (Component* c : ActiveComponents(scene_)) {
    // A callback earlier in the loop may have destroyed this component.
    if (c->alive()) c->OnApplicationFocus(focused);
  }
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the callbacks, so a Quit called from one of them returns at once and each component
  // is told at most once.
  quitRequested_ = true;
  for (Component* c : ActiveComponents(scene_)) {
    if (c->alive()) c->OnApplicationQuit();
  }
}
