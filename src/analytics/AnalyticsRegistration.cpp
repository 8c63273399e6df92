// The analytics folder's classes, by their content names.
#include "analytics/AnalyticsRegistration.h"

#include "analytics/AnalyticsSdkSingletons.h"
#include "engine/TypeRegistry.h"

void RegisterAnalyticsTypes() {
  TypeRegistry& r = TypeRegistry::Instance();
  r.AddComponentType<PublisherAnalyticsSdk>("PublisherAnalyticsSdk");
  r.AddComponentType<FurtherAnalyticsSdk>("FurtherAnalyticsSdk");
}
