// Timed routines as C++20 coroutines:
//
//   Routine Tick() {
//     while (true) {
//       co_await WaitSeconds(1.0f);
//       Check();
//     }
//   }
//   ... StartCoroutine(Tick());
//
// A routine runs at once up to its first wait. The engine resumes it in the frame step for
// routines, on the first frame after the one it waited in whose time satisfies the wait, so a
// wait always lasts at least one frame. Its owning component stops it when destroyed or
// deactivated; stopping destroys the coroutine frame (locals are destroyed, nothing more runs).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, Seconds, SecondsRealtime, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0.0;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // For the scheduler: takes over the coroutine frame.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaitables. Each records what the routine waits for; the scheduler computes when it resumes.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time.
inline RoutineAwaiter WaitSeconds(double seconds) {
  return {{RoutineWait::Kind::Seconds, seconds, {}}};
}
// Waits `seconds` of unscaled time (goes on while the time scale is 0).
inline RoutineAwaiter WaitSecondsRealtime(double seconds) {
  return {{RoutineWait::Kind::SecondsRealtime, seconds, {}}};
}
inline RoutineAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0, {}}}; }
// Resumes on the first later frame where the condition holds (checked once per frame).
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0.0, std::move(condition)}};
}
inline RoutineAwaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}
