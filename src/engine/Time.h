// Time of the running game, advanced once per frame by the engine (never read from the OS).
// Times are kept in double so that long runs and "resume at or after t" stay exact enough.
#pragma once

#include <cstdint>

class Time {
 public:
  float deltaTime() const { return static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  double time() const { return time_; }                    // scaled, since start
  double unscaledTime() const { return unscaledTime_; }    // since start
  double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  float timeScale() const { return timeScale_; }
  uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }

 private:
  friend class Engine;
  void BeginFrame(double unscaledDt) {
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
    ++frameCount_;
  }

  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double levelLoadTime_ = 0.0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};
