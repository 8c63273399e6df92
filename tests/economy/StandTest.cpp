// TraderComponent and UpgradesComponent: a stand is dormant until the warmth opens it (even
// warmth that comes before its first frame), and only a trader opened after the level's first
// five seconds calls the camera.
#include <gtest/gtest.h>

#include "buildings/TraderComponent.h"
#include "buildings/UpgradesComponent.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "world/SignalShowObject.h"

namespace {

// Drives a trader or an upgrades stand through a small scene with a cold and a warm model.
// StandScene builds the stand and ticks once, which closes it; a test then calls SetHot and reads
// the collider, the models and the count of camera signals. The stand is added after its collider
// and models, and the models are assigned before the first tick. The typed tests run for both
// kinds of stand, while the camera tests concern the trader alone. The last two tests that open a
// stand early or after a reload build their own engine, because StandScene has already ticked when
// its constructor returns.
template <class Stand>
struct StandScene {
  Engine engine;
  GameObject& object = engine.scene().CreateObject("Stand");
  SphereCollider& collider = object.AddComponent<SphereCollider>();
  Transform& model = engine.scene().CreateObject("Cold", &object.transform()).transform();
  Transform& modelHot = engine.scene().CreateObject("Warm", &object.transform()).transform();
  Stand& stand = object.AddComponent<Stand>();
  int shown = 0;

  StandScene() {
    stand.model = &model;
    stand.modelHot = &modelHot;
    // The comparison adds 1 only for a signal that names this stand's transform, so a signal for
    // another object leaves the count alone.
    Signals::Get<SignalShowObject>().AddUnownedListener([this](Transform* t, float) { shown += t == &object.transform(); });
    engine.Tick(0.1f);  // the first frame closes the stand
  }
  void Seconds(float s) {
    for (float t = 0.0f; t < s; t += 0.05f) engine.Tick(0.05f);
  }
};

template <class Stand>
class StandTest : public ::testing::Test {};
using Stands = ::testing::Types<TraderComponent, UpgradesComponent>;
TYPED_TEST_SUITE(StandTest, Stands);

TYPED_TEST(StandTest, IsDormantUntilTheWarmthOpensItOnce) {
  StandScene<TypeParam> s;
  EXPECT_FALSE(s.collider.enabled()) << "a dormant stand raises no contact";
  EXPECT_FALSE(s.modelHot.gameObject().activeSelf());
  s.stand.SetHot();
  EXPECT_TRUE(s.stand.hot);
  EXPECT_TRUE(s.collider.enabled());
  EXPECT_FALSE(s.model.gameObject().activeSelf());
  EXPECT_TRUE(s.modelHot.gameObject().activeSelf());
  EXPECT_EQ(s.modelHot.localScale(), glm::vec3(0.0f)) << "the warm model pops in from nothing";
  s.Seconds(0.6f);
  EXPECT_EQ(s.modelHot.localScale(), glm::vec3(1.0f)) << "past 1.25, it settles at 1";
  // The first SetHot hid the cold model. Showing it again by hand makes a repeated opening
  // visible: had the second call run the same steps, the model would be hidden once more.
  s.model.gameObject().SetActive(true);
  s.stand.SetHot();
  EXPECT_TRUE(s.model.gameObject().activeSelf()) << "a second SetHot does nothing";
}

TYPED_TEST(StandTest, OpenedBeforeItsFirstFrameStaysOpen) {
  Engine engine;
  GameObject& object = engine.scene().CreateObject("Stand");
  SphereCollider& collider = object.AddComponent<SphereCollider>();
  Transform& modelHot = engine.scene().CreateObject("Warm", &object.transform()).transform();
  TypeParam& stand = object.AddComponent<TypeParam>();
  stand.modelHot = &modelHot;
  stand.SetHot();  // a restored campfire's warmth, while the level loads
  engine.Tick(0.1f);
  EXPECT_TRUE(collider.enabled());
  EXPECT_TRUE(modelHot.gameObject().activeSelf());
}

TEST(TraderStand, CallsTheCameraOnlyWhenOpenedAfterTheLevelsFirstFiveSeconds) {
  {
    StandScene<TraderComponent> early;
    early.stand.SetHot();
    EXPECT_EQ(early.shown, 0) << "restored campfires open traders while the level loads";
  }
  // This scene's clock passes the limit: 0.1 s from the constructor and about 5.2 s in steps of
  // 0.05 s, some 5.3 s in all.
  StandScene<TraderComponent> late;
  late.Seconds(5.2f);
  late.stand.SetHot();
  EXPECT_EQ(late.shown, 1);
}

TEST(TraderStand, CountsItsFiveSecondsFromTheSceneLoadNotTheRunStart) {
  EngineSettings settings;
  // The loader builds the stand, so a reload makes a fresh one. That is why the test looks the
  // trader up after LoadScene instead of keeping a pointer from the first scene.
  settings.sceneLoader = [](Engine& e, int) {
    GameObject& g = e.scene().CreateObject("Stand");
    g.AddComponent<SphereCollider>();
    g.AddComponent<TraderComponent>();
  };
  Engine engine(settings);
  int shown = 0;
  Signals::Get<SignalShowObject>().AddUnownedListener([&](Transform*, float) { ++shown; });
  for (int i = 0; i < 200; ++i) engine.Tick(0.05f);  // ten seconds of play, then a restart
  engine.LoadScene(0);
  engine.Tick(0.05f);
  engine.Tick(0.05f);
  engine.scene().FindObjectOfType<TraderComponent>()->SetHot();
  // The run is over ten seconds old but the new scene has had only two short ticks. Counting from
  // the start of the run would give 1 here.
  EXPECT_EQ(shown, 0);
}

}  // namespace
