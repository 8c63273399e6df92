// The test backend of the analytics service: keeps every event sent, in order. It is also what
// the service uses when the program has given it nowhere else to deliver (a run without a data
// folder, which only tests make).
#pragma once

#include <string>
#include <vector>

#include "engine/analytics/AnalyticsBackend.h"

class RecordingAnalytics final : public AnalyticsBackend {
 public:
  void Send(const AnalyticsEvent& event) override { events_.push_back(event); }

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : events_) out.push_back(e.name);
    return out;
  }
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
};
