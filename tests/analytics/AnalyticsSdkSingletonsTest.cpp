// PublisherAnalyticsSdk and FurtherAnalyticsSdk: kept across scene loads, one of each whatever
// the later scenes bring; the further service's key taken from the program's settings and never
// shown by a dump of the object.
#include "analytics/AnalyticsSdkSingletons.h"

#include <gtest/gtest.h>

#include "analytics/AnalyticsRegistration.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "engine/content/Content.h"
#include "engine/analytics/Analytics.h"
#include "support/TempFolder.h"

namespace analytics_test {
namespace {

// Every scene brings its own copies, below a parent, as scene 0 does.
EngineSettings ScenesWithBothSdks() {
  // These tests load scenes that each bring a new pair of SDK objects, then check which instances
  // are left and which key the further service holds. The loader ignores the scene number, so
  // every load adds both components again and a later load really does put the singletons to the
  // test.
  EngineSettings settings;
  settings.sceneLoader = [](Engine& e, int) {
    GameObject& holder = e.scene().CreateObject("Sdks");
    e.scene().CreateObject("PublisherAnalyticsSdk", &holder.transform()).AddComponent<PublisherAnalyticsSdk>();
    e.scene().CreateObject("FurtherAnalyticsSdk", &holder.transform()).AddComponent<FurtherAnalyticsSdk>();
  };
  return settings;
}

TEST(AnalyticsSdkSingletons, TheFirstOfEachIsKeptAcrossSceneLoads) {
  Engine engine(ScenesWithBothSdks());
  engine.LoadSceneNow(0);
  PublisherAnalyticsSdk* publisher = PublisherAnalyticsSdk::Instance();
  FurtherAnalyticsSdk* further = FurtherAnalyticsSdk::Instance();
  ASSERT_NE(publisher, nullptr);
  ASSERT_NE(further, nullptr);

  for (int load = 1; load <= 2; ++load) {
    // LoadScene is followed by a Tick so that the load has happened before the next one is asked
    // for; LoadSceneNow above needs none.
    engine.LoadScene(load);
    engine.Tick(0.1f);
  }
  // Equal pointers show that the first copies outlived two loads; the counts of 1 below show that
  // the copies from loads 1 and 2 did not stay beside them.
  EXPECT_EQ(PublisherAnalyticsSdk::Instance(), publisher);
  EXPECT_EQ(FurtherAnalyticsSdk::Instance(), further);
  EXPECT_EQ(engine.scene().FindObjectsOfType<PublisherAnalyticsSdk>().size(), 1u);
  EXPECT_EQ(engine.scene().FindObjectsOfType<FurtherAnalyticsSdk>().size(), 1u);
}

TEST(AnalyticsSdkSingletons, TheFurtherServiceHoldsTheKeyOfTheSettingsAndNoDumpShowsIt) {
  RegisterEngineTypes();
  RegisterAnalyticsTypes();
  TempFolder content;
  Engine engine(ScenesWithBothSdks());
  engine.System<Content>().SetRoot(content.root());
  // Set before the scene is loaded, so the key is already there when the SDK object is created.
  engine.System<Analytics>().SetFurtherServiceKey("k3y-0f-the-service");
  engine.LoadSceneNow(0);
  ASSERT_NE(FurtherAnalyticsSdk::Instance(), nullptr);
  EXPECT_EQ(FurtherAnalyticsSdk::Instance()->apiKey(), "k3y-0f-the-service");

  std::string dump = engine.System<Content>().Dump(FurtherAnalyticsSdk::Instance()->gameObject());
  // Finding the type's name proves that the dump has content; on an empty text the search for the
  // key would pass without testing anything.
  EXPECT_NE(dump.find("FurtherAnalyticsSdk"), std::string::npos) << dump;
  // Only the start of the key is searched for, so a dump that cut the key short would fail too.
  EXPECT_EQ(dump.find("k3y"), std::string::npos) << dump;
}

TEST(AnalyticsSdkSingletons, TheKeyIsEmptyByDefault) {
  // SetFurtherServiceKey is not called in this test, so apiKey reports the default.
  Engine engine(ScenesWithBothSdks());
  engine.LoadSceneNow(0);
  ASSERT_NE(FurtherAnalyticsSdk::Instance(), nullptr);
  EXPECT_EQ(FurtherAnalyticsSdk::Instance()->apiKey(), "");
}

}  // namespace
}  // namespace analytics_test
