// The shared helpers: arcs, grid slots, box containment, random ranges and delayed calls.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/graphics/Material.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "support/Matchers.h"
#include "util/My.h"

namespace {

TEST(My, ParabolaStartsAndEndsOnTheLineAndBulgesAtTheMiddle) {
  glm::vec3 s(0, 0, 0), e(4, 2, 8);
  EXPECT_THAT(My::Parabola(s, e, 1, 3, 2, 0.0f), VecNear(s));
  EXPECT_THAT(My::Parabola(s, e, 1, 3, 2, 1.0f), VecNear(e));
  EXPECT_THAT(My::Parabola(s, e, 0, 3, 0, 0.5f), VecNear(glm::vec3(2, 1 + 3, 4)));
  EXPECT_THAT(My::Parabola(s, e, 1, 3, 2, 0.5f), VecNear(glm::vec3(2 + 1, 1 + 3, 4 + 2)));
  // Past the end the line is clamped but the bulge is not: it turns downward.
  EXPECT_THAT(My::Parabola(s, e, 0, 1, 0, 1.5f), VecNear(glm::vec3(4, 2 - 3, 8)));
}

TEST(My, RowColumnFillsALayerAlongXThenZThenStacksUp) {
  struct Case {
    int index;
    glm::vec3 expected;
  };
  for (Case c : {Case{0, {0, 0, 0}}, Case{1, {1, 0, 0}}, Case{3, {0, 0, 1}}, Case{5, {2, 0, 1}},
                 Case{9, {0, 1, 0}}, Case{13, {1, 1, 1}}})
    EXPECT_THAT(My::RowColumn(c.index, 3, 3, {1, 1, 1}), VecNear(c.expected)) << c.index;
  EXPECT_THAT(My::RowColumn(0, 3, 3, {0.5f, 0.3f, 0.5f}), VecNear({0, 0, 0}));
  EXPECT_THAT(My::RowColumn(4, 2, 3, {0.5f, 0.3f, 0.4f}), VecNear({0, 0, 0.8f}));
}

TEST(My, IsInsideBoundsCountsTheFacesAndFollowsTheBoxTransform) {
  Engine engine;
  GameObject& g = engine.scene().CreateObject("Box");
  g.transform().SetPosition({10, 0, 0});
  g.transform().SetLocalRotation(EulerDegrees(0, 90, 0));
  auto& box = g.AddComponent<BoxCollider>();
  box.size = {2, 2, 4};
  box.center = {0, 1, 0};
  struct Case {
    glm::vec3 point;
    bool inside;
  };
  for (Case c : {Case{{10, 1, 0}, true}, Case{{10, 2, 0}, true} /* top face */, Case{{10, 2.01f, 0}, false},
                 Case{{12, 1, 0}, true} /* local z face after the turn */, Case{{12.1f, 1, 0}, false},
                 Case{{10, 1, 1}, true}, Case{{10, 1, 1.1f}, false}, Case{{10, -0.01f, 0}, false}})
    EXPECT_EQ(My::IsInsideBounds(c.point, box), c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST(My, RandomRangesUseTheSeededSource) {
  EngineSettings settings;
  settings.seed = 42;
  std::vector<float> first;
  {
    Engine engine(settings);
    for (int i = 0; i < 5; ++i) first.push_back(My::Ran(0.0f, 1.0f));
    for (int i = 0; i < 200; ++i) {
      int v = My::Ran(0, 3);
      EXPECT_TRUE(v >= 0 && v < 3);
      glm::vec3 d = My::RandomVector3();
      EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
      glm::vec3 box = My::RandomVector3(-1, 1, 2, 4, 5, 5);
      EXPECT_TRUE(box.x >= -1 && box.x <= 1 && box.y >= 2 && box.y <= 4 && box.z == 5);
    }
  }
  Engine again(settings);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(My::Ran(0.0f, 1.0f), first[static_cast<size_t>(i)]);
}

class Flyer : public Component {
 public:
  int arrived = 0;
};

TEST(My, TwoParaMovesOnOneObjectBothRunToTheEnd) {
  Engine engine;
  GameObject& item = engine.scene().CreateObject("Item");
  GameObject& target = engine.scene().CreateObject("Target");
  target.transform().SetPosition({4, 0, 0});
  int completions = 0;
  My::ParaMove(item, item.transform(), target.transform(), 1.0f, [&] { ++completions; }, 0, 2, 0);
  My::ParaMove(item, item.transform(), glm::vec3(4, 0, 0), 1.0f, [&] { ++completions; }, 0, 2, 0);
  for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_GT(item.transform().position().y, 1.0f) << "mid-flight the item is up in the arc";
  target.transform().SetPosition({4, 0, 0});
  for (int i = 0; i < 40; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(completions, 2);
  EXPECT_THAT(item.transform().position(), VecNear({4, 0, 0}));
}

TEST(My, FlightToADestroyedTargetStopsSilently) {
  Engine engine;
  GameObject& item = engine.scene().CreateObject("Item");
  GameObject& target = engine.scene().CreateObject("Target");
  int completions = 0;
  My::ParaMove(item, item.transform(), target.transform(), 1.0f, [&] { ++completions; }, 0, 2, 0);
  engine.Tick(0.25f);
  engine.Destroy(target);
  for (int i = 0; i < 10; ++i) engine.Tick(0.25f);
  EXPECT_EQ(completions, 0);
}

TEST(My, WaitCallsBackAfterItsTimeAndNotForADestroyedOwner) {
  Engine engine;
  struct Asker : Component {
    int* calls;
    void Start() override {
      My::Wait(*this, 0.5f, [this] { ++*calls; });
    }
  };
  int kept = 0, dropped = 0;
  engine.scene().CreateObject("Kept").AddComponent<Asker>().calls = &kept;
  auto& doomed = engine.scene().CreateObject("Doomed").AddComponent<Asker>();
  doomed.calls = &dropped;
  engine.Tick(0.25f);
  engine.Destroy(doomed.gameObject());
  engine.Tick(0.25f);
  EXPECT_EQ(kept, 0);
  engine.Tick(0.25f);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(dropped, 0);
}

}  // namespace

namespace {

TEST(My, GrayUIGreysTheActiveImagesBelowTheTarget) {
  Engine engine;
  Material own, shared, hidden;
  GameObject& button = engine.scene().CreateObject("Button");
  auto& face = button.AddComponent<Image>();
  face.material = &own;
  GameObject& icon = engine.scene().CreateObject("Icon", &button.transform());
  icon.AddComponent<Image>().material = &shared;
  GameObject& off = engine.scene().CreateObject("Off", &button.transform());
  off.AddComponent<Image>().material = &hidden;
  off.SetActive(false);
  engine.scene().CreateObject("NoMaterial", &button.transform()).AddComponent<Image>();

  My::GrayUI(button.transform(), true);
  EXPECT_EQ(own.GetFloat("_EffectAmount"), 1.0f);
  EXPECT_EQ(shared.GetFloat("_EffectAmount"), 1.0f);
  EXPECT_FALSE(hidden.HasFloat("_EffectAmount")) << "inactive images are left alone";
  My::GrayUI(button.transform(), false);
  EXPECT_EQ(own.GetFloat("_EffectAmount"), 0.0f);
}

}  // namespace
