// The engine's analytics service (the publisher's SDK as game code sees it): custom events by
// name, with or without an event data object, and level-progression events. Reach it as
// engine.System<Analytics>(). It stamps each event with the device clock's time and hands it
// to its backends; the program installs the JSON lines file of the data folder and, when a
// collector address is set, the HTTP collector. Until then events are kept in memory by a
// RecordingAnalytics (what tests read).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/analytics/AnalyticsBackend.h"
#include "engine/analytics/AnalyticsEvent.h"

// The SDK's level-progression object: the level its start and end events are reported for.
struct LevelProgression {
  int32_t level = 0;
};

class Analytics final : public EngineSystem {
 public:
  explicit Analytics(Engine& engine);
  ~Analytics() override;

  // Replaces every backend by `backend`; returns it.
  template <class B>
  B& Use(std::unique_ptr<B> backend) {
    backends_.clear();
    return Add(std::move(backend));
  }
  // Delivers to `backend` as well; returns it.
  template <class B>
  B& Add(std::unique_ptr<B> backend) {
    B& added = *backend;
    backends_.push_back(std::move(backend));
    if (initialized_) added.Open();
    return added;
  }
  // The first backend of type B, or null.
  template <class B>
  B* Find() const {
    for (const auto& b : backends_)
      if (auto* typed = dynamic_cast<B*>(b.get())) return typed;
    return nullptr;
  }

  // The SDK's initialisation: opens the backends (the file is created at the first event or
  // initialisation, not before). Later calls do nothing; sending initialises too.
  void Initialize();
  bool initialized() const { return initialized_; }

  // A custom event; empty data sends the name alone.
  void CustomEvent(std::string name, AnalyticsData data = {});
  // Level-progression events, reported for progression.level as "progression_start",
  // "progression_complete" and "progression_failed".
  LevelProgression Progression(int32_t level) const { return LevelProgression{level}; }
  void ProgressionStart(const LevelProgression& progression, AnalyticsData data);
  void ProgressionComplete(const LevelProgression& progression, AnalyticsData data);
  void ProgressionFailed(const LevelProgression& progression, AnalyticsData data);

  // The API key of the further analytics service that a scene singleton stands for. A
  // program setting, empty by default. NOTE: a secret: never log it, print it or write it out.
  void SetFurtherServiceKey(std::string key) { furtherServiceKey_ = std::move(key); }
  const std::string& furtherServiceKey() const { return furtherServiceKey_; }

  // Advances the deliveries in progress (the collector's requests) without waiting.
  void EndFrame() override;

 private:
  void Deliver(AnalyticsEvent event);

  Engine& engine_;
  std::vector<std::unique_ptr<AnalyticsBackend>> backends_;
  std::string furtherServiceKey_;
  bool initialized_ = false;
};
