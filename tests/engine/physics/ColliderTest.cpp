// Colliders: every pair of shapes touches exactly when it should, scale shapes them, and their
// fields are what content files declare.
#include <algorithm>

#include "PhysicsTestScene.h"
#include "engine/Reflection.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsTypes.h"
#include "support/PrintCase.h"

namespace {

// A shape and how far it reaches along +x / -x from its object's position.
struct ShapeCase : test_support::NamedCase {
  // Attaches the collider and may also turn or scale the object, so a test that uses it moves the
  // object by position alone afterwards.
  std::function<Collider&(GameObject&)> add;
  // Measured after `add` has run, with its rotation and scale included: a box of side 1 reaches
  // 0.5, but 0.7071 once turned by 45 degrees.
  float reach;
};

Collider& AddSphere(GameObject& g) {
  auto& c = g.AddComponent<SphereCollider>();
  c.radius = 0.5f;
  return c;
}
Collider& AddBox(GameObject& g) {
  auto& c = g.AddComponent<BoxCollider>();
  c.size = glm::vec3(1.0f);
  return c;
}
// Half the diagonal of a unit square points along x after the turn: 0.5 * sqrt(2) = 0.7071, the
// reach in the table.
Collider& AddTurnedBox(GameObject& g) {  // an edge toward x
  g.transform().SetEulerAngles({0, 45, 0});
  return AddBox(g);
}
Collider& AddUprightCapsule(GameObject& g) { return g.AddComponent<CapsuleCollider>(); }
Collider& AddLyingCapsule(GameObject& g) {  // its cap toward x
  auto& c = g.AddComponent<CapsuleCollider>();
  c.direction = CapsuleDirection::X;
  return c;
}
// The scale along x is 1, yet the reach there is 0.5 * 3 = 1.5, because a sphere stays round and
// takes the factor 3 from y.
Collider& AddTallSphere(GameObject& g) {  // scaled by its largest axis
  g.transform().SetLocalScale({1, 3, 1});
  return AddSphere(g);
}

const ShapeCase kShapes[] = {
    {"Sphere", AddSphere, 0.5f},
    {"Box", AddBox, 0.5f},
    {"TurnedBox", AddTurnedBox, 0.7071f},
    {"UprightCapsule", AddUprightCapsule, 0.5f},
    {"LyingCapsule", AddLyingCapsule, 1.0f},
    {"TallSphere", AddTallSphere, 1.5f},
};

struct PairCase {
  ShapeCase a, b;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.a.name << " with " << c.b.name; }

// Ordered pairs, 6 * 6 = 36, including a shape with itself. Both orders matter because the first
// shape of a pair is the trigger and the second the solid.
std::vector<PairCase> AllPairs() {
  std::vector<PairCase> out;
  for (const ShapeCase& a : kShapes)
    for (const ShapeCase& b : kShapes) out.push_back({a, b});
  return out;
}

class ShapePair : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {};

// Moves B from just outside to just inside and out again, so the end of a contact is tested as
// well as its start.
TEST_P(ShapePair, TouchesExactlyWhenTheShapesOverlap) {
  const PairCase& p = GetParam();
  GameObject& a = Object("A", {0, 0, 0});
  Collider& ca = p.a.add(a);
  // Neither object has a moving body, and two static solids report no contact, so one side has to
  // be a trigger.
  ca.isTrigger = true;
  GameObject& b = Object("B", {10, 0, 0});
  Collider& cb = p.b.add(b);
  // Edges of boxes are rounded by Bullet's margin (0.04) in the solver's pairs, hence the gap.
  for (float gap : {0.05f, -0.05f, 0.05f}) {
    // For Sphere with TurnedBox the centres are 0.5 + 0.7071 + 0.05 = 1.2571 apart at first, then
    // 1.1571, which overlaps by 0.05.
    b.transform().SetPosition({p.a.reach + p.b.reach + gap, 0, 0});
    Step();
    EXPECT_EQ(physics().AreTouching(ca, cb), gap < 0.0f) << "gap " << gap;
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, ShapePair, ::testing::ValuesIn(AllPairs()),
                         [](const ::testing::TestParamInfo<PairCase>& info) {
                           // GoogleTest needs unique names made of letters, digits and underscores
                           // here, which rules out the spaces that PrintTo writes.
                           return std::string(info.param.a.name) + "With" + info.param.b.name;
                         });

using ColliderTest = PhysicsScene;

TEST_F(ColliderTest, ZeroScaleOnAnyAxisTouchesNothing) {
  GameObject& flat = Object("Flat", {0, 0, 0});
  Box(flat, glm::vec3(4.0f), true);
  Log(flat);
  Sphere(Object("Ball", {0, 0, 0}), 0.5f);
  flat.transform().SetLocalScale({1, 0, 1});
  Step();
  EXPECT_TRUE(trace.empty());
  // The query asks for triggers, so the solid ball cannot turn up in it; an empty result means the
  // flat box was not found.
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1.0f, QueryTarget::Triggers).empty());
  flat.transform().SetLocalScale({1, 0.01f, 1});
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Flat TriggerEnter Ball"}));
}

// The ball is 5 away from the original's sphere, beyond 2 + 0.5. The copy's sphere centre lands at
// (5, 1, 0), right on the ball, so the one contact counted belongs to the copy.
TEST_F(ColliderTest, ACopyOfAnObjectCarriesItsColliderAndContactsOfItsOwn) {
  RegisterPhysicsTypes();  // Instantiate copies registered classes
  GameObject& zone = Object("Zone", {0, 0, 0});
  SphereCollider& original = Sphere(zone, 2.0f, true);
  original.center = {0, 1, 0};
  Sphere(Object("Ball", {5, 1, 0}), 0.5f);
  Step();

  GameObject& copy = engine.Instantiate(zone);
  copy.transform().SetPosition({5, 0, 0});
  auto* copied = copy.GetComponent<SphereCollider>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->radius, 2.0f);
  EXPECT_TRUE(copied->isTrigger);
  EXPECT_EQ(copied->center, glm::vec3(0, 1, 0));
  Step();
  EXPECT_EQ(physics().colliderCount(), 3u);
  EXPECT_EQ(physics().contactCount(), 1u);
  EXPECT_FALSE(physics().AreTouching(original, *engine.scene().Find("Ball")->GetComponent<SphereCollider>()));
}

// The names content files use.
struct ContentCase : test_support::NamedCase {
  // Names that have to be present; a component may have further fields without failing the test.
  std::vector<std::string> fields;
};

class PhysicsContentNames : public ::testing::TestWithParam<ContentCase> {};

TEST_P(PhysicsContentNames, AreRegisteredWithTheirFields) {
  RegisterPhysicsTypes();
  Engine engine;
  const RegisteredType* type = TypeRegistry::Instance().Find(GetParam().name);
  ASSERT_NE(type, nullptr);
  ASSERT_TRUE(type->isComponent);
  // The component is added through its registered type, as the test knows it by name only, and the
  // fields are read from that live instance.
  Component& c = type->addTo(engine.scene().CreateObject("Holder"));
  std::vector<std::string> names;
  for (const FieldSlot& slot : CollectFields(c)) names.emplace_back(slot.name);
  for (const std::string& field : GetParam().fields)
    EXPECT_NE(std::find(names.begin(), names.end(), field), names.end()) << field;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsContentNames,
    ::testing::Values(ContentCase{"BoxCollider", {"center", "isTrigger", "size"}},
                      ContentCase{"SphereCollider", {"center", "isTrigger", "radius"}},
                      ContentCase{"CapsuleCollider", {"center", "isTrigger", "radius", "height", "direction"}},
                      ContentCase{"CharacterController", {"center", "radius", "height", "slopeLimit", "skinWidth"}}),
    test_support::CaseName());

}  // namespace
