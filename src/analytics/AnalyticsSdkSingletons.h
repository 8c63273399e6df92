// The two persistent scene singletons that stand for the analytics SDKs in the scene, as the
// SDKs' own scene objects would: each is kept across scene loads, and a later scene's copy
// removes itself. The publisher's SDK itself is the engine's analytics service; these objects
// hold what belongs to the scene, which for the further service is its API key.
#pragma once

#include <string>

#include "framework/DontDestroySingleton.h"

// The publisher's analytics SDK's scene object. It has no settings; events go through
// PlumeauHelper to the engine's analytics service.
class PublisherAnalyticsSdk : public Tarvel::DontDestroySingleton<PublisherAnalyticsSdk> {};

// The further analytics service's scene object, holding its API key: the program's setting
// (empty by default), taken from the analytics service when the object wakes. The key is not
// a reflected field, so no dump, copy or content file shows it.
// NOTE: a secret: never log or display apiKey().
class FurtherAnalyticsSdk : public Tarvel::DontDestroySingleton<FurtherAnalyticsSdk> {
 public:
  void Awake() override;
  const std::string& apiKey() const { return apiKey_; }

 private:
  std::string apiKey_;
};
