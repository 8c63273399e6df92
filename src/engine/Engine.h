// Engine: the frame loop and the services every component reaches through engine().
//
// One Engine::Tick(dt) runs, in this order:
//   1. time advances (scaled by the time scale); engine systems' BeginFrame (input, UI events)
//   2. Start of components that became active and have not started (execution order, creation)
//   3. fixed steps: FixedUpdate, then engine systems' FixedStep (physics and its contacts)
//   4. Update (execution order, then creation order: a Bootstrap at 500 runs after order 0)
//   5. posted work
//   6. timed routines whose wait is over resume; engine systems' Animate (tweens, delayed calls,
//      then navigation: the mesh is rebuilt if a solid changed, and agents move their transforms)
//   7. LateUpdate
//   8. end of frame: due destroys, a requested scene load, then engine systems' EndFrame
// The window (src/app) draws the finished frame after Tick returns.
//
// NOTE: Engine::Current() is the one global of the engine: the running engine (only one exists
// at a time). Static helpers of game code (Signals::Get, My::Wait) reach the engine through
// it; components use engine() instead.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Signals.h"
#include "engine/Time.h"

class Engine;

struct EngineSettings {
  uint32_t seed = 0;
  float fixedDeltaTime = 0.02f;
  // Tests: run exactly one fixed step of fixedDeltaTime per frame instead of accumulating.
  bool oneFixedStepPerFrame = false;
  // Builds scene number `index` into the engine's scene (the app loads content/scenes/N.json).
  std::function<void(Engine&, int index)> sceneLoader;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  void Tick(float dt);

  Scene& scene() { return scene_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  SignalBus& signals() { return signals_; }
  const EngineSettings& settings() const { return settings_; }

  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  // Lifetime. Destroy takes effect at the end of the frame (or of the first frame at or after
  // `delay` seconds of game time); DestroyImmediate at once. Both take a GameObject (with its
  // subtree) or a single component. Refs read empty from the moment of destruction.
  void Destroy(Object& object, float delay = 0.0f);
  void DestroyImmediate(Object& object);

  // A deep copy of `original` (a scene object or a template) into the scene, below `parent`.
  // References between objects inside the copied hierarchy point at the copies; references
  // to anything outside stay as they are. The copy wakes (Awake, OnEnable) if it is active.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  template <class T>
    requires std::is_base_of_v<Component, T>
  T& Instantiate(const T& original, Transform* parent = nullptr);

  // Keeps a root object (and its subtree) through scene loads.
  void DontDestroyOnLoad(GameObject& object);
  // Loads scene `index` at the end of this frame: every object not kept is destroyed, then the
  // settings' scene loader builds the new scene and its active objects wake.
  void LoadScene(int index);
  int sceneIndex() const { return sceneIndex_; }
  // Loads scene `index` now, outside any frame (the program's first scene).
  void LoadSceneNow(int index);

  // Work to run once in step 5 of this frame (or of the next, when posted during step 5).
  // Owned work is dropped if its owner is destroyed first; unowned work always runs.
  void Post(const Object& owner, std::function<void()> work);
  void PostUnowned(std::function<void()> work);

  // Application events, delivered to every active component.
  void SetApplicationFocus(bool focused);
  bool applicationFocused() const { return focused_; }
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Object creation in bulk (the content loader, Instantiate): components added between
  // BeginBatch and EndBatch wake together at EndBatch, by execution order then creation order.
  void BeginBatch();
  void EndBatch();
  // BeginBatch, build, EndBatch; if build throws, the batch is abandoned (its components stay
  // asleep) and the exception goes on, leaving the engine usable.
  void InBatch(const std::function<void()>& build);

  // Timed routines: started by Component::StartCoroutine.
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  size_t routineCount() const { return routines_.size(); }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Component;

  // Per-frame lists: the components of one callback, sorted by (execution order, creation).
  struct PhaseList {
    std::vector<Component*> items;
    std::vector<Component*> pending;
    bool dirty = false;
    void Prepare();
    void Compact();
  };
  struct RoutineEntry {
    Routine::Handle handle;
    Component* owner;
    std::shared_ptr<ObjectLife> ownerLife;
    uint64_t suspendedFrame;
    double wakeTime;
  };
  struct PendingDestroy {
    std::shared_ptr<ObjectLife> life;
    double time;
  };
  struct Posted {
    std::function<void()> work;
    std::shared_ptr<ObjectLife> ownerLife;  // null: unowned
  };

  void ComponentAttached(Component& component);
  void Activate(std::vector<Component*>& components);
  void Wake(Component& c);
  void RefreshActivation(GameObject& root, bool parentActive);
  void CallDisable(Component& c);
  void DestroyNow(Object& object);
  void DestroyObjectTree(GameObject& object);
  void DestroyComponent(Component& c);
  void RunStarts();
  void RunPhase(PhaseList& list, void (Component::*callback)());
  void RunPosted();
  void RunRoutines();
  // Runs a routine until it next suspends.
  void Resume(Routine::Handle h, Component& owner);
  bool TakeStopRequest(Routine::Handle h);
  void ScheduleWait(RoutineEntry& entry);
  void EndOfFrame();
  void DoLoadScene(int index);
  static bool Sorted(const Component* a, const Component* b);

  // Over a copy: a system may be created by the work of another (physics by a collider
  // enabled in a tween callback); it joins in the next phase.
  template <class Fn>
  void ForEachSystem(Fn&& fn) {
    std::vector<EngineSystem*> systems = systemOrder_;
    for (EngineSystem* s : systems) fn(*s);
  }

  EngineSettings settings_;
  Time time_;
  Random random_;
  SignalBus signals_;
  Scene scene_;

  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemOrder_;
  std::vector<int> systemFrameOrder_;

  PhaseList update_, lateUpdate_, fixedUpdate_;
  std::vector<Component*> toStart_;
  std::vector<RoutineEntry> routines_;
  std::vector<Posted> posted_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::shared_ptr<ObjectLife>> objectsWithDeadComponents_;
  struct RunningRoutine {
    Routine::Handle handle;
    const Component* owner;
  };
  std::vector<RunningRoutine> running_;          // the routines resumed now, innermost last
  std::vector<Routine::Handle> stopRequests_;    // stopped while running: destroyed once suspended

  int batchDepth_ = 0;
  std::vector<Component*> batchComponents_;
  uint64_t nextSequence_ = 0;
  double fixedAccumulator_ = 0.0;
  int pendingScene_ = -1;
  int sceneIndex_ = -1;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool ticking_ = false;
};

template <class T>
T& Engine::System() {
  static_assert(std::is_base_of_v<EngineSystem, T>);
  auto& slot = systems_[std::type_index(typeid(T))];
  if (!slot) {
    if constexpr (std::is_constructible_v<T, Engine&>) slot = std::make_unique<T>(*this);
    else slot = std::make_unique<T>();
    int order = 0;
    if constexpr (requires { T::kFrameOrder; }) order = T::kFrameOrder;
    auto at = std::upper_bound(systemFrameOrder_.begin(), systemFrameOrder_.end(), order);
    size_t index = static_cast<size_t>(at - systemFrameOrder_.begin());
    systemFrameOrder_.insert(at, order);
    systemOrder_.insert(systemOrder_.begin() + static_cast<long>(index), slot.get());
  }
  return static_cast<T&>(*slot);
}

template <class T>
T* Engine::FindSystem() const {
  auto it = systems_.find(std::type_index(typeid(T)));
  return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
  requires std::is_base_of_v<Component, T>
T& Engine::Instantiate(const T& original, Transform* parent) {
  // The copy of a component is the one at the same place among the copy's live components
  // (a copy leaves out components destroyed but not yet swept).
  auto live = [](const GameObject& g) {
    std::vector<Component*> out;
    for (const auto& c : g.components())
      if (c->alive()) out.push_back(c.get());
    return out;
  };
  std::vector<Component*> source = live(original.gameObject());
  size_t index = static_cast<size_t>(std::find(source.begin(), source.end(), &original) - source.begin());
  GameObject& copy = Instantiate(original.gameObject(), parent);
  return static_cast<T&>(*live(copy)[index]);
}
