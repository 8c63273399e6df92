// The program's analytics backends and settings.
#include "app/AnalyticsSetup.h"

#include <memory>

#include "app/Paths.h"
#include "engine/Engine.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/HttpAnalyticsCollector.h"
#include "engine/analytics/JsonLinesAnalytics.h"

// The events file backend is set up whatever the options say, while an empty analyticsUrl creates
// no HTTP collector. Each backend's ownership passes to the analytics service, and the key is
// handed over even when empty.
void UseAnalytics(Engine& engine, const AppOptions& options) {
  Analytics& analytics = engine.System<Analytics>();
  analytics.Use(std::make_unique<JsonLinesAnalytics>(AnalyticsEventsFile(options.dataDir)));
  if (!options.analyticsUrl.empty()) analytics.Add(std::make_unique<HttpAnalyticsCollector>(options.analyticsUrl));
  analytics.SetFurtherServiceKey(options.analyticsKey);
}
