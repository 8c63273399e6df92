// FillZoneComponent and SignalFillZone: filling while a target stays inside, draining when it
// leaves, both at the full-range rate from where the gauge stands; the signal when full; other
// tags ignored; a second target restarting the fill and the first leaving draining it.
#include <gtest/gtest.h>

#include <vector>

#include "economy/FillZoneComponent.h"
#include "economy/SignalFillZone.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace economy_test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Zone {
  Zone() : engine(test_support::OneStepPerFrame()) {
    Signals::ClearAll();
    GameObject& object = engine.scene().CreateObject("Zone");
    object.AddComponent<BoxCollider>().isTrigger = true;
    gauge = &engine.scene().CreateObject("Gauge").AddComponent<Image>();
    zone = &object.AddComponent<FillZoneComponent>();
    zone->fillImage = gauge;
    zone->time = 2.0f;
    zone->zeroTime = 4.0f;
    Signals::Get<SignalFillZone>().AddUnownedListener([this](FillZoneComponent* z) { filled.push_back(z); });
    engine.Tick(kDt);
  }
  // A moving body tagged `tag`, far outside until Enter.
  GameObject& Body(const std::string& tag) {
    GameObject& body = engine.scene().CreateObject(tag + "Body");
    body.tag = tag;
    body.transform().SetPosition({50, 0, 0});
    auto& sphere = body.AddComponent<SphereCollider>();
    sphere.radius = 0.2f;
    sphere.SetMovingBody(true);
    engine.Tick(kDt);
    return body;
  }
  void Enter(GameObject& body) { body.transform().SetPosition({0, 0, 0}); }
  void Leave(GameObject& body) { body.transform().SetPosition({50, 0, 0}); }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) engine.Tick(kDt);
  }

  Engine engine;
  FillZoneComponent* zone = nullptr;
  Image* gauge = nullptr;
  std::vector<FillZoneComponent*> filled;
};

// The tweens ease, so the times are checked at their ends rather than by midway values.
TEST(FillZone, AHalfFullZoneFillsInHalfTheTimeAndDrainsInHalfTheDrainTime) {
  Zone z;
  GameObject& player = z.Body("Player");
  z.Enter(player);
  for (int i = 0; i < 600 && z.zone->value < 0.5f; ++i) z.engine.Tick(kDt);
  z.Leave(player);
  z.engine.Tick(kDt);
  const float half = z.zone->value;
  ASSERT_NEAR(half, 0.5f, 0.05f);
  EXPECT_NEAR(z.gauge->fillAmount, half, 0.05f) << "the gauge follows";
  z.Seconds(half * z.zone->zeroTime - 0.15f);
  EXPECT_GT(z.zone->value, 0.0f) << "draining from half takes half of zeroTime";
  z.Seconds(0.2f);
  EXPECT_NEAR(z.zone->value, 0.0f, 1e-4f);
  EXPECT_TRUE(z.filled.empty());

  // Half full again, the rest fills in half of `time`.
  z.Enter(player);
  for (int i = 0; i < 600 && z.zone->value < 0.5f; ++i) z.engine.Tick(kDt);
  z.Leave(player);
  z.engine.Tick(kDt);
  const float again = z.zone->value;
  z.Enter(player);
  z.Seconds((1.0f - again) * z.zone->time - 0.15f);
  EXPECT_TRUE(z.filled.empty()) << "not yet full";
  EXPECT_GT(z.zone->value, again);
  z.Seconds(0.2f);
  ASSERT_EQ(z.filled.size(), 1u) << "full: announced once";
  EXPECT_EQ(z.filled[0], z.zone);
  EXPECT_EQ(z.zone->value, 0.0f) << "and back to empty at once";
  EXPECT_EQ(z.gauge->fillAmount, 0.0f);
  z.Seconds(3.0f);
  EXPECT_EQ(z.filled.size(), 1u) << "staying inside does not start it again";
  EXPECT_EQ(z.zone->value, 0.0f);
}

TEST(FillZone, OtherTagsChangeNothingAndTheFirstOfTwoTargetsLeavingDrains) {
  Zone z;
  GameObject& other = z.Body("Worker");
  z.Enter(other);
  z.Seconds(1.0f);
  EXPECT_EQ(z.zone->value, 0.0f) << "a non-target collider does not fill it";

  GameObject& first = z.Body("Player");
  GameObject& second = z.Body("Player");
  z.Enter(first);
  z.Seconds(0.5f);
  const float before = z.zone->value;
  z.Enter(second);
  z.Seconds(0.5f);
  EXPECT_GT(z.zone->value, before) << "the second contact goes on from the current value";
  z.Leave(first);
  const float atLeave = z.zone->value;
  z.Seconds(0.5f);
  EXPECT_LT(z.zone->value, atLeave) << "the first leaving drains it though the second stays";
  z.Leave(other);
  z.Seconds(0.1f);
  EXPECT_LT(z.zone->value, atLeave) << "a non-target leaving changes nothing";
}

}  // namespace
}  // namespace economy_test
