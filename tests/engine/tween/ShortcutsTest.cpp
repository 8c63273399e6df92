// The shortcuts: each animates the property its name says, in the space its name says,
// and has the right kill target.
#include "engine/tween/Shortcuts.h"

#include "engine/tween/TweenFixture.h"
#include "support/Matchers.h"

using ShortcutsTest = TweenScene;

namespace {
// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle between them, so the tolerance comes to about half a degree.
bool SameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }
}  // namespace

TEST_F(ShortcutsTest, ScaleShortcutsSetTheLocalScaleOrOneAxisOfIt) {
  Transform& axis = engine.scene().CreateObject("Axis").transform();
  axis.SetLocalScale({2, 2, 2});
  DOScale(transform, 0.5f, 0.5f);
  DOScaleY(axis, 0.0f, 0.5f);
  Frames(4);
  EXPECT_EQ(transform.localScale(), glm::vec3(0.5f));
  EXPECT_EQ(axis.localScale(), glm::vec3(2, 0, 2));
}

TEST_F(ShortcutsTest, MoveShortcutsWorkInWorldOrParentSpace) {
  GameObject& parent = engine.scene().CreateObject("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalScale(glm::vec3(2.0f));
  Transform& world = engine.scene().CreateObject("World", &parent.transform()).transform();
  Transform& local = engine.scene().CreateObject("Local", &parent.transform()).transform();
  // Under a parent at x = 10 with scale 2, the world target needs a local position of (-5, 2, 0),
  // while the local target (0, 4, 0) lands at (10, 8, 0) in the world.
  DOMove(world, {0, 4, 0}, 0.5f);
  DOLocalMove(local, {0, 4, 0}, 0.5f);
  Frames(4);
  EXPECT_THAT(world.position(), VecNear({0, 4, 0}));
  EXPECT_THAT(local.position(), VecNear({10, 8, 0}));
}

TEST_F(ShortcutsTest, RotateShortcutsTurnToTheGivenAngles) {
  GameObject& parent = engine.scene().CreateObject("Parent");
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  Transform& world = engine.scene().CreateObject("World", &parent.transform()).transform();
  Transform& local = engine.scene().CreateObject("Local", &parent.transform()).transform();
  // The parent's turn gives both children a world angle of 90° at the start. The world tween ends
  // at 30° whatever the parent does, while the local one ends at 90 + 30 = 120°.
  DORotate(world, {0, 30, 0}, 0.5f).SetEase(EaseType::Linear);
  DOLocalRotate(local, {0, 30, 0}, 0.5f);
  DOLocalRotateQuaternion(transform, EulerDegrees(90, 0, 0), 0.5f);
  Frames(2);
  // Half way from 90° to 30° about y, in the world.
  EXPECT_TRUE(SameRotation(world.rotation(), EulerDegrees(0, 60, 0)));
  Frames(2);
  EXPECT_TRUE(SameRotation(world.rotation(), EulerDegrees(0, 30, 0)));
  EXPECT_TRUE(SameRotation(local.rotation(), EulerDegrees(0, 120, 0)));
  EXPECT_TRUE(SameRotation(transform.localRotation(), EulerDegrees(90, 0, 0)));
}

TEST_F(ShortcutsTest, PunchScaleSwingsAndSettlesWhereItStarted) {
  transform.SetLocalScale(glm::vec3(2.0f));
  bool swung = false;
  // The punch is an offset on the starting scale of 2, so passing 2.1 proves that it moved. After
  // its one second the scale must be exactly 2 again, with no remainder left from the swing.
  DOPunchScale(transform, glm::vec3(0.5f), 1.0f, 4).OnUpdate([&] {
    if (transform.localScale().x > 2.1f) swung = true;
  });
  Frames(8);
  EXPECT_TRUE(swung);
  EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
  EXPECT_FALSE(tweens.IsTweening(&transform));
}

TEST_F(ShortcutsTest, VirtualFloatHandsEachStepToItsFunction) {
  std::vector<float> seen;
  DOVirtualFloat(object, 10.0f, 20.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(EaseType::Linear);
  Frames(6);
  // Half a second holds four steps of 2.5 each. The start value 10 is not handed over by itself,
  // and the last two frames add nothing.
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
}

TEST_F(ShortcutsTest, GenericShortcutsHaveTheirObjectAsKillTarget) {
  struct Fill : Component {
    float amount = 0.0f;
    glm::vec4 colour{1.0f};
  };
  Fill& fill = object.AddComponent<Fill>();
  DOFloat(fill, [&] { return fill.amount; }, [&](float v) { fill.amount = v; }, 1.0f, 1.0f)
      .SetEase(EaseType::Linear);
  DOColor(fill, [&] { return fill.colour; }, [&](glm::vec4 c) { fill.colour = c; }, glm::vec4(1, 1, 1, 0), 1.0f)
      .SetEase(EaseType::Linear);
  Frames(4);
  // Both tweens belong to the component, not to the transform on the same object, so the next kill
  // finds none. Half of the second has passed, which leaves both values at 0.5 for good.
  EXPECT_EQ(DOKill(fill), 2);
  EXPECT_EQ(DOKill(transform), 0);
  Frames(4);
  EXPECT_EQ(fill.amount, 0.5f);
  EXPECT_EQ(fill.colour, glm::vec4(1, 1, 1, 0.5f));
}
