// The physics step: which pairs report, when enters and exits are raised, in which order, and
// that callbacks may change the world while contacts are being raised.
#include <functional>

#include "PhysicsTestScene.h"
#include "engine/physics/CharacterController.h"
#include "support/PrintCase.h"

namespace {

using PhysicsWorldTest = PhysicsScene;

// The sphere has radius 1, so the scale is its radius in world units. Distances of 2.5, 4.5 and 6
// make the order of the enters follow from the growth, and exits come in the reverse order.
TEST_F(PhysicsWorldTest, ATriggerGrowingFromZeroScaleEntersEachColliderOnceAndExitsAsItShrinks) {
  GameObject& warm = Object("Warm", {0, 0, 0});
  warm.transform().SetLocalScale(glm::vec3(0.0f));
  Sphere(warm, 1.0f, true);
  Log(warm);
  Box(Object("Box", {3, 0, 0}), glm::vec3(1.0f));            // near face at 2.5
  Sphere(Object("Ball", {0, 0, -5}), 0.5f);                 // at 4.5
  auto& capsule = Object("Post", {-6.5f, 0, 0}).AddComponent<CapsuleCollider>();  // at 6
  (void)capsule;

  Step(3);
  EXPECT_TRUE(trace.empty()) << "a zero-scale collider touches nothing";

  // Steps of 0.5 are exact in binary, so the loop really ends at 7.0. Two physics steps per size
  // would show an enter that is raised again while the contact lasts.
  for (float r = 0.5f; r <= 7.0f; r += 0.5f) {
    warm.transform().SetLocalScale(glm::vec3(r));
    Step(2);
  }
  EXPECT_EQ(trace, (ContactTrace{"Warm TriggerEnter Box", "Warm TriggerEnter Ball", "Warm TriggerEnter Post"}));

  trace.clear();
  // Runs down to exactly 0, where the trigger touches nothing again. The box, the nearest, is
  // already left behind at 2.0.
  for (float r = 7.0f; r >= 0.0f; r -= 0.5f) {
    warm.transform().SetLocalScale(glm::vec3(r));
    Step();
  }
  EXPECT_EQ(trace, (ContactTrace{"Warm TriggerExit Post", "Warm TriggerExit Ball", "Warm TriggerExit Box"}));
}

// The two logs on Zone stand before and after its collider, so the trace shows that listeners run
// in component order wherever the collider sits among them. Zone's listeners are expected before
// Visitor's.
TEST_F(PhysicsWorldTest, BothObjectsHearOfAContactOnEachOfTheirComponentsInComponentOrder) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  Log(zone, "first");
  Sphere(zone, 1.0f, true);
  Log(zone, "second");
  GameObject& visitor = Object("Visitor", {5, 0, 0});
  Sphere(visitor, 0.5f);
  Log(visitor);
  Step();

  // The radii add up to 1.5, so the spheres overlap at a distance of 1.2 and are apart again at 5.
  visitor.transform().SetPosition({1.2f, 0, 0});
  Step();
  visitor.transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(trace, (ContactTrace{"first TriggerEnter Visitor", "second TriggerEnter Visitor",
                                 "Visitor TriggerEnter Zone", "first TriggerExit Visitor",
                                 "second TriggerExit Visitor", "Visitor TriggerExit Zone"}));
}

// The mover jumps from A to B within one step, so an exit and two enters fall due together. The
// log is on the mover, which gives one line per contact.
TEST_F(PhysicsWorldTest, ContactsOfOneStepRunExitsFirstThenEntersByRegistrationOrder) {
  GameObject& a = Object("A", {0, 0, 0});
  Sphere(a, 1.0f, true);
  GameObject& b = Object("B", {10, 0, 0});
  Sphere(b, 1.0f, true);
  GameObject& mover = Object("Mover", {0, 0, 0});
  Sphere(mover, 0.5f);
  Log(mover);
  Step();
  ASSERT_EQ(trace, (ContactTrace{"Mover TriggerEnter A"}));

  trace.clear();
  // One step leaves A and enters both B and a collider registered after it.
  mover.transform().SetPosition({10, 0, 0});
  // Created after the mover, so it is last in registration order. It is 1 away from the mover,
  // within 1 + 0.5. B and C overlap as well, but neither has a log, so that contact adds no line.
  GameObject& c = Object("C", {10, 0, 1});
  Sphere(c, 1.0f, true);
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Mover TriggerExit A", "Mover TriggerEnter B", "Mover TriggerEnter C"}));
}

// Ways of taking a collider out of the world and bringing it back.
struct SwitchCase : test_support::NamedCase {
  // Both functions get the node, its parent and its collider, and a case uses just the one it
  // switches. `on` has to undo what `off` did.
  std::function<void(GameObject& object, GameObject& parent, Collider& collider)> off, on;
};

class ColliderSwitch : public PhysicsScene, public ::testing::WithParamInterface<SwitchCase> {};

// The node's box spans 0.25 to 0.75 along x, well inside the zone's radius of 1, and nothing moves
// during the test. Whatever changes in the trace therefore comes from the switch.
TEST_P(ColliderSwitch, EndsContactsSilentlyAndEntersAgainWhenBack) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  Sphere(zone, 1.0f, true);
  Log(zone);
  GameObject& parent = Object("Parent", {0, 0, 0});
  GameObject& node = Object("Node", {0.5f, 0, 0}, &parent.transform());
  Collider& collider = Box(node, glm::vec3(0.5f));
  Log(node);
  Step();
  ASSERT_EQ(trace, (ContactTrace{"Zone TriggerEnter Node", "Node TriggerEnter Zone"}));
  ASSERT_TRUE(physics().AreTouching(*zone.GetComponent<SphereCollider>(), collider));

  trace.clear();
  GetParam().off(node, parent, collider);
  // Three steps, so that an exit raised late would be caught too.
  Step(3);
  EXPECT_TRUE(trace.empty()) << "switching off raises no exit";
  EXPECT_EQ(physics().contactCount(), 0u);

  GetParam().on(node, parent, collider);
  // The second step must add nothing: the contact enters once and then simply lasts.
  Step(2);
  EXPECT_EQ(trace, (ContactTrace{"Zone TriggerEnter Node", "Node TriggerEnter Zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderSwitch,
    ::testing::Values(
        SwitchCase{"DisabledCollider", [](GameObject&, GameObject&, Collider& c) { c.SetEnabled(false); },
                   [](GameObject&, GameObject&, Collider& c) { c.SetEnabled(true); }},
        SwitchCase{"InactiveObject", [](GameObject& g, GameObject&, Collider&) { g.SetActive(false); },
                   [](GameObject& g, GameObject&, Collider&) { g.SetActive(true); }},
        SwitchCase{"InactiveParent", [](GameObject&, GameObject& p, Collider&) { p.SetActive(false); },
                   [](GameObject&, GameObject& p, Collider&) { p.SetActive(true); }}),
    test_support::CaseName());

// Covers removal at once and removal at the end of the frame. Both objects touch the zone
// beforehand, and the zone's log would record an exit from either.
TEST_F(PhysicsWorldTest, DestroyingAnObjectEndsItsContactsSilently) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  Sphere(zone, 1.0f, true);
  Log(zone);
  GameObject& gone = Object("Gone", {0, 0, 0});
  Sphere(gone, 0.5f);
  GameObject& later = Object("Later", {0, 0, 0});
  Sphere(later, 0.5f);
  Step();
  trace.clear();

  engine.DestroyImmediate(gone);
  engine.Destroy(later);  // at the end of this frame
  Step(3);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(physics().contactCount(), 0u);
  // The zone's own collider is the one left; the two destroyed objects have taken theirs out of
  // the world.
  EXPECT_EQ(physics().colliderCount(), 1u);
}

// The boxes, ball and capsule overlap, but none of them is a trigger or a moving body, so their
// pairs are not even counted as contacts.
TEST_F(PhysicsWorldTest, OnlyPairsWithATriggerOrAMovingBodyReport) {
  // Static solids overlapping each other in every shape combination.
  Box(Object("BoxA", {0, 0, 0}), glm::vec3(2.0f));
  Box(Object("BoxB", {1, 0, 0}), glm::vec3(2.0f));
  Sphere(Object("Ball", {0, 1, 0}), 1.0f);
  Object("Post", {0, 0, 1}).AddComponent<CapsuleCollider>();
  for (const char* name : {"BoxA", "BoxB", "Ball", "Post"}) Log(*engine.scene().Find(name));
  Step(3);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(physics().contactCount(), 0u);

  // Two static triggers do report to each other (a warm volume reaching a trader's zone).
  Sphere(Object("ZoneA", {20, 0, 0}), 1.0f, true);
  Sphere(Object("ZoneB", {21, 0, 0}), 1.0f, true);
  // Only one zone gets a log, hence a single line. The zones stand at x = 20, away from the
  // solids, which a trigger would report.
  Log(*engine.scene().Find("ZoneB"));
  Step();
  EXPECT_EQ(trace, (ContactTrace{"ZoneB TriggerEnter ZoneA"}));
}

// The controller stops short of the wall by its skin width, so the surfaces never meet. The
// contact has to be found across that gap, or walking into a wall would raise nothing.
TEST_F(PhysicsWorldTest, AMovingBodyCollidesWithSolidsWithinItsSkin) {
  Box(Object("Wall", {0, 1, 2}), glm::vec3(4, 2, 1));  // its near face at z = 1.5
  Log(*engine.scene().Find("Wall"));
  GameObject& walker = Object("Walker", {0, 1.1f, 0});
  walker.AddComponent<CharacterController>();
  Log(walker);
  Step();
  EXPECT_TRUE(trace.empty());

  // The wall is 1.5 away and the capsule's radius is 0.5, so a move of 2 is cut short at the wall.
  walker.GetComponent<CharacterController>()->Move({0, 0, 2});
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Wall CollisionEnter Walker", "Walker CollisionEnter Wall"}));

  trace.clear();
  // One unit back is far more than the skin, so the contact ends. Both sides are solid, which is
  // why these are collision and not trigger callbacks.
  walker.GetComponent<CharacterController>()->Move({0, 0, -1});
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Wall CollisionExit Walker", "Walker CollisionExit Wall"}));
}

// The probe begins at x = 3 - 0.25 = 2.75. Turned but unscaled, the arm would end at 2.5 and miss
// it; scaled but not turned, it would point along z. Both have to be applied for the enter.
TEST_F(PhysicsWorldTest, ShapesFollowTheirTransformsRotationScaleAndParent) {
  GameObject& probe = Object("Probe", {3, 0, 0});
  Sphere(probe, 0.25f, true);
  Log(probe);
  GameObject& arm = Object("Arm", {0, 0, 0});
  Box(arm, glm::vec3(0.2f, 0.2f, 5.0f));  // reaches 2.5 along z
  Step();
  EXPECT_TRUE(trace.empty());

  arm.transform().SetEulerAngles({0, 90, 0});  // now along x, up to 2.5
  // The scale acts on the arm's own z axis, which now points along world x: 2.5 * 1.2 = 3.
  arm.transform().SetLocalScale({1, 1, 1.2f});  // up to 3
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Probe TriggerEnter Arm"}));

  trace.clear();
  GameObject& base = Object("Base", {0, 0, 0});
  // The base is still at the origin with no rotation, so attaching the arm does not move it. The
  // exit then comes from the parent's move alone.
  arm.transform().SetParent(&base.transform());
  base.transform().SetPosition({0, 0, 5});
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Probe TriggerExit Arm"}));
}

// The crate's near face is at 2.5, so a radius of 1 falls short and 2.6 reaches it, with no
// transform changing.
TEST_F(PhysicsWorldTest, FieldChangesApplyAtTheNextStep) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  SphereCollider& sphere = Sphere(zone, 1.0f, true);
  Log(zone);
  Box(Object("Crate", {3, 0, 0}), glm::vec3(1.0f));
  Step();
  sphere.radius = 2.6f;
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Zone TriggerEnter Crate"}));

  // Turning the trigger into a solid restarts its contacts; a static solid pair stays silent.
  trace.clear();
  sphere.isTrigger = false;
  Step(2);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(physics().contactCount(), 0u);
  // The earlier contact ended without an exit when the trigger became solid, so this is a new
  // contact and raises a fresh enter.
  sphere.isTrigger = true;
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Zone TriggerEnter Crate"}));
}

// ---- callbacks that change the world ----------------------------------------------------------

TEST_F(PhysicsWorldTest, DestroyingObjectsInsideAContactCallbackIsSafe) {
  // First and Second both lie inside the zone and would enter in the same step. Zone was
  // registered first, so its listener runs while First's own listeners and Second's contact are
  // still waiting.
  GameObject& zone = Object("Zone", {0, 0, 0});
  Sphere(zone, 2.0f, true);
  ContactLog& log = Log(zone);
  GameObject& first = Object("First", {0, 0, 0});
  Sphere(first, 0.5f);
  Log(first, "first-1");
  Log(first, "first-2");
  GameObject& second = Object("Second", {1, 0, 0});
  Sphere(second, 0.5f);
  Log(second);
  // Entering First destroys First (whose second listener must not run) and Second (whose
  // contact is pending in the same step).
  log.react = [&](const std::string& what, Collider& other) {
    // Without this test the callback would run its destruction for other contacts as well. `other`
    // belongs to First and must not be touched once First is destroyed.
    if (what != "TriggerEnter" || other.gameObject().name != "First") return;
    engine.DestroyImmediate(first);
    engine.DestroyImmediate(second);
  };
  Step();
  // Neither "first-1" nor "first-2" appears: the object was gone before its turn came.
  EXPECT_EQ(trace, (ContactTrace{"Zone TriggerEnter First"}));
  Step(2);
  EXPECT_EQ(physics().contactCount(), 0u);
  EXPECT_EQ(physics().colliderCount(), 1u);
}

// The first listener switches off the zone between two calls of the same contact. Neither the
// zone's second listener nor Other's log hears of it, and the contact does not stay in the count.
TEST_F(PhysicsWorldTest, ACallbackThatDeactivatesItsOwnObjectStopsTheRestOfItsListeners) {
  GameObject& zone = Object("Zone", {0, 0, 0});
  Sphere(zone, 1.0f, true);
  Log(zone, "a").react = [&](const std::string&, Collider&) { zone.SetActive(false); };
  Log(zone, "b");
  GameObject& other = Object("Other", {0, 0, 0});
  Sphere(other, 0.5f);
  Log(other);
  Step();
  EXPECT_EQ(trace, (ContactTrace{"a TriggerEnter Other"}));
  EXPECT_EQ(physics().contactCount(), 0u);
}

// The node spans -0.5 to 0.5 and reaches both zones, which end at -0.1 and begin at 0.1, so they
// do not touch each other. Zone comes first, and its callback runs while the enter with Zone2 is
// pending.
TEST_F(PhysicsWorldTest, SwitchingAColliderOffAndOnInsideACallbackEntersOnceMore) {
  GameObject& zone = Object("Zone", {-1, 0, 0});
  Sphere(zone, 0.9f, true);
  GameObject& node = Object("Node", {0, 0, 0});
  SphereCollider& nodeCollider = Sphere(node, 0.5f);
  GameObject& zone2 = Object("Zone2", {1, 0, 0});
  Sphere(zone2, 0.9f, true);
  Log(zone2);
  bool done = false;
  Log(zone).react = [&](const std::string&, Collider&) {
    // The node's return raises an enter again, which calls this once more. Without the guard it
    // would switch the collider each time and the contacts would never settle.
    if (done) return;
    done = true;
    nodeCollider.SetEnabled(false);  // its pending enter with Zone2 is dropped...
    nodeCollider.SetEnabled(true);   // ...and both enters come again at the next step
  };
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Zone TriggerEnter Node"}));
  trace.clear();
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Zone TriggerEnter Node", "Zone2 TriggerEnter Node"}));
  trace.clear();
  // A third step shows that the restarted contacts last like others and are not entered again.
  Step();
  EXPECT_TRUE(trace.empty());
}

TEST_F(PhysicsWorldTest, ADisabledComponentStillHearsContacts) {
  // A relay switched off still relays, as the campfire's warm volume relies on.
  GameObject& zone = Object("Zone", {0, 0, 0});
  Sphere(zone, 1.0f, true);
  // Disables the listening component only; the collider stays enabled. Deactivating the whole
  // object would end the contact instead.
  Log(zone).SetEnabled(false);
  Sphere(Object("Other", {0, 0, 0}), 0.5f);
  Step();
  EXPECT_EQ(trace, (ContactTrace{"Zone TriggerEnter Other"}));
}

}  // namespace
