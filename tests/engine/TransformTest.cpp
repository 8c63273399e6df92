// Transforms: local and world placement, hierarchy and sibling order.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "support/Matchers.h"

namespace {

TEST(Transform, ReadingItsFieldsThroughReflectionChangesNothing) {
  Engine engine;
  Transform& t = engine.scene().CreateObject("T").transform();
  t.SetLocalPosition({1, 2, 3});
  const uint64_t version = t.worldVersion();
  // Collecting the slots gives access to the fields but writes nothing, so the version must stay
  // put; otherwise each dump would look like a move.
  for (const FieldSlot& field : CollectFields(t)) (void)field;  // what the dump and writers do
  EXPECT_EQ(t.worldVersion(), version);
  t.SetLocalScale(glm::vec3(2));
  EXPECT_GT(t.worldVersion(), version);
}

TEST(Transform, WorldPlacementComposesParents) {
  Engine engine;
  Transform& parent = engine.scene().CreateObject("P").transform();
  Transform& child = engine.scene().CreateObject("C", &parent).transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(EulerDegrees(0, 90, 0));  // +Z turns to +X
  parent.SetLocalScale(glm::vec3(2));
  child.SetLocalPosition({0, 0, 1});
  // Scale is applied first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns
  // to (2, 0, 0) and moves by (10, 0, 0) to (12, 0, 0). InverseTransformPoint below undoes the
  // same steps in reverse.
  EXPECT_THAT(child.position(), VecNear({12, 0, 0}));
  EXPECT_THAT(parent.forward(), VecNear({1, 0, 0}));
  EXPECT_THAT(child.lossyScale(), VecNear(glm::vec3(2)));
  EXPECT_THAT(parent.InverseTransformPoint(child.position()), VecNear({0, 0, 1}));

  // A world position is turned into a local one: the offset from the parent is (0, 4, 0), the turn
  // about Y leaves it alone, and the scale of 2 halves it to (0, 2, 0).
  child.SetPosition({10, 4, 0});
  EXPECT_THAT(child.localPosition(), VecNear({0, 2, 0}));
  parent.SetLocalPosition({0, 0, 0});
  EXPECT_THAT(child.position(), VecNear({0, 4, 0})) << "a parent's move reaches the cached child";
}

TEST(Transform, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
  Engine engine;
  Transform& a = engine.scene().CreateObject("A").transform();
  Transform& b = engine.scene().CreateObject("B").transform();
  Transform& c = engine.scene().CreateObject("C").transform();
  a.SetLocalPosition({5, 0, 0});
  c.SetLocalPosition({1, 1, 1});
  uint64_t before = c.worldVersion();
  // The world position is kept, so the local one is recomputed: (1, 1, 1) less the parent's (5, 0,
  // 0) is (-4, 1, 1).
  c.SetParent(&a);
  EXPECT_THAT(c.position(), VecNear({1, 1, 1}));
  EXPECT_THAT(c.localPosition(), VecNear({-4, 1, 1}));
  // With false the local position is kept instead. Since `b` is at the origin, the child's world
  // position jumps to (-4, 1, 1).
  c.SetParent(&b, false);
  EXPECT_THAT(c.position(), VecNear({-4, 1, 1}));
  EXPECT_NE(c.worldVersion(), before);
  uint64_t mid = c.worldVersion();
  b.SetLocalPosition({1, 0, 0});
  EXPECT_GT(c.worldVersion(), mid) << "a parent's change is a change of the child";
}

TEST(Transform, SiblingOrderAndPaths) {
  Engine engine;
  Transform& root = engine.scene().CreateObject("Root").transform();
  Transform& x = engine.scene().CreateObject("X", &root).transform();
  Transform& y = engine.scene().CreateObject("Y", &root).transform();
  Transform& z = engine.scene().CreateObject("Z", &y).transform();
  EXPECT_EQ(y.GetSiblingIndex(), 1);
  // Moving Y to the front shifts X from index 0 to 1; setting X back to 0 then pushes Y behind it
  // again.
  y.SetAsFirstSibling();
  EXPECT_EQ(root.GetChild(0), &y);
  EXPECT_EQ(x.GetSiblingIndex(), 1);
  x.SetSiblingIndex(0);
  EXPECT_EQ(root.GetChild(0), &x);
  // The path starts at the children of `root`, whose own name is not part of it.
  EXPECT_EQ(root.Find("Y/Z"), &z);
  EXPECT_EQ(root.Find("Y/Q"), nullptr);
  EXPECT_TRUE(z.IsChildOf(root));
  EXPECT_EQ(z.root(), &root);
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (glm::vec3 e : {glm::vec3(30, 45, 10), glm::vec3(0, 270, 0), glm::vec3(80, 10, 350)}) {
    glm::vec3 back = ToEulerDegrees(EulerDegrees(e));
    glm::quat q1 = EulerDegrees(e), q2 = EulerDegrees(back);
    // The rotations are compared, not the angles, because one rotation can be written with
    // different angles, such as 270 and -90 degrees. A quaternion and its negative also mean the
    // same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  Transform& t = engine.scene().CreateObject("T").transform();
  t.SetPosition({0, 0, 0});
  // This target lies exactly behind the starting direction, +Z. A half turn is the awkward case,
  // as the two directions alone do not fix the axis to turn about.
  t.LookAt({0, 0, -5});
  EXPECT_THAT(t.forward(), VecNear({0, 0, -1}));
  t.LookAt({3, 0, 0});
  EXPECT_THAT(t.forward(), VecNear({1, 0, 0}));
}

}  // namespace
