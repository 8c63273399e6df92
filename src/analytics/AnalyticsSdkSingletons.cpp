// The further service's scene object takes its key from the program's settings.
#include "analytics/AnalyticsSdkSingletons.h"

#include "engine/analytics/Analytics.h"

void FurtherAnalyticsSdk::Awake() {
  DontDestroySingleton::Awake();
  if (!alive()) return;  // a later scene's copy: the first instance stays
  apiKey_ = engine().System<Analytics>().furtherServiceKey();
}
