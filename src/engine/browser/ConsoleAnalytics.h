// The analytics service's backend in the browser: each event written to the browser's console
// as its JSON line (AnalyticsEvent::ToJson), where the page's developer tools show it, in
// place of the desktop's analytics.jsonl.
#pragma once

#include "engine/analytics/AnalyticsBackend.h"

class ConsoleAnalytics final : public AnalyticsBackend {
 public:
  void Send(const AnalyticsEvent& event) override;
};
