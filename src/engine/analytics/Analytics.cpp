// The analytics service: time stamps and the fan-out to the backends.
#include "engine/analytics/Analytics.h"

#include "engine/DeviceClock.h"
#include "engine/analytics/RecordingAnalytics.h"

// The recording backend catches events sent before the program chooses a destination. Use removes
// it, while Add keeps it next to the new one.
Analytics::Analytics(Engine& engine) : engine_(engine) { backends_.push_back(std::make_unique<RecordingAnalytics>()); }

Analytics::~Analytics() = default;

void Analytics::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // This loop runs once, so a backend added later is opened by Add itself.
  for (const auto& b : backends_) b->Open();
}

void Analytics::CustomEvent(std::string name, AnalyticsData data) {
  Deliver(AnalyticsEvent{std::move(name), std::move(data), std::nullopt, {}});
}

void Analytics::ProgressionStart(const LevelProgression& progression, AnalyticsData data) {
  Deliver(AnalyticsEvent{"progression_start", std::move(data), progression.level, {}});
}

void Analytics::ProgressionComplete(const LevelProgression& progression, AnalyticsData data) {
  Deliver(AnalyticsEvent{"progression_complete", std::move(data), progression.level, {}});
}

void Analytics::ProgressionFailed(const LevelProgression& progression, AnalyticsData data) {
  Deliver(AnalyticsEvent{"progression_failed", std::move(data), progression.level, {}});
}

void Analytics::EndFrame() {
  for (const auto& b : backends_) b->Poll();
}

void Analytics::Deliver(AnalyticsEvent event) {
  // Comes first so that no backend gets an event before its Open.
  Initialize();
  // Callers leave the time empty; stamping it once here gives every backend the same time for the
  // event.
  event.time = engine_.System<DeviceClock>().Now();
  for (const auto& b : backends_) b->Send(event);
}
