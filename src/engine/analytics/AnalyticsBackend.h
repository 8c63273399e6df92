// Where the engine's analytics service delivers events: the JSON lines file, the HTTP
// collector, or a recording for tests. A backend never throws and never stops the game: a
// delivery problem is logged by the backend and the event is dropped.
#pragma once

#include "engine/analytics/AnalyticsEvent.h"

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  // At the service's initialisation (its first use): open files and connections.
  virtual void Open() {}
  virtual void Send(const AnalyticsEvent& event) = 0;
  // Once a frame, on the main thread: advance deliveries in progress without waiting.
  virtual void Poll() {}
};
